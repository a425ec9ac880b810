#pragma once
// The PC side of remote mode, which never talks to the terminal: which files
// the PC tree shows, what a PC folder holds, deleting the marked PC files, and
// moving or copying a PC file to another PC folder. What these show or ask
// goes through the prompt seam.

#include <QString>
#include <QStringList>

#include <vector>

namespace quendrel {

class UserPrompts;

// A file is shown in the PC tree when its name holds one of the extensions the
// terminal's files carry (".tzp", ".sft", ".dat", ".cft", ".bmp", all in lower
// or all in upper case, anywhere in the name) and fits the terminal's 8.3
// names (at most 12 characters).
bool IsAcceptedFileName(const QString& name);

struct PcFolderEntry {
    QString name;
    bool isFolder = false;
};

struct PcFolderListing {
    std::vector<PcFolderEntry> entries; // in the order the file system gave them
    // Empty when the folder was read to its end; else the folder and the
    // system's reason ("/media/usb: No such file or directory"), and entries
    // holds what was read before it.
    QString error;
};

// The subfolders (hidden and system ones too, and links to folders) and the
// accepted files of a folder. Safe on any thread.
PcFolderListing ListPcFolder(const QString& folder);

class PcFileOps {
public:
    explicit PcFileOps(UserPrompts& prompts) : prompts_(prompts) {}

    // Deletes the PC files in order, one log line each ("Delete %s OK!!" or
    // "Delete %s Fail!!"), after the user has said Yes to deleting them for
    // good. The result says which were deleted; on No nothing is.
    std::vector<bool> DeletePcFiles(const QStringList& paths);

    // Moves (mode 1) or copies (mode 0) sourcePath to destPath. A file already
    // at destPath is replaced only after "File has already exist\r\nDo you want
    // to overwrite!" is answered OK; a move that had to copy removes the source
    // once the copy is complete. A file is never moved or copied onto itself.
    // Non-zero on success.
    int TransferPcToPc(const QString& sourcePath, const QString& destPath, int mode);

private:
    bool AskOverwrite();
    UserPrompts& prompts_;
};

} // namespace quendrel
