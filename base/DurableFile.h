#pragma once
// Writing a PC file so that a crash or a power cut at any instant leaves
// either its old content or the whole new one, and so that the new content and
// its folder entry are on stable storage when the write reports success. What
// the terminal is told to forget afterwards is then safe on the PC.

#include <QString>

#include <functional>
#include <optional>

class QFileDevice;

namespace quendrel {

enum class DurableWriteKind {
    Replace, // the new content replaces the file (or creates it)
    Append,  // the new content goes after what the file holds (or creates it)
};

// Writes the new content of `target`. `writeNew` writes it into an open file
// and may be called more than once (when another writer changed the target in
// between, the write starts over on the target's newest content); it reports
// a failure through its error text. The content is built in a hidden file
// beside the target, fsynced, put in the target's place in one step (rename,
// or link for a target that did not exist, so a file another writer made in
// the meantime is never replaced by an append), and the folder is fsynced.
// Appends to one file are serialised by a lock on it, so two programs
// appending to one file each keep their records. A target that is a symbolic
// link or not a regular file is refused and left as it is. On failure the
// target is untouched and error names the file and the cause.
bool WriteFileDurably(const QString& target, DurableWriteKind kind,
                      const std::function<bool(QFileDevice& out, QString* error)>& writeNew, QString* error);

// Why a received file may not be written at `target`, or nothing when it may:
// the last component is a symbolic link (it is not followed, so a link cannot
// carry the file out of its folder), or something other than a regular file.
std::optional<QString> UnwritableTargetCause(const QString& target);

// fsyncs a file and then the folder that holds it; false with error on failure.
bool SyncFileAndFolder(const QString& path, QString* error);

} // namespace quendrel
