#pragma once
// What Add finds out about a project file before it joins the list: whether it
// is a project file at all, and what the user should hear about one that is
// (no program, files that are not there), in words that name the files.

#include "ops/project/ProjectFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quendrel {

struct ProjectFileCheck {
    std::optional<ProjectRecord> record; // none: refused, refusal says why
    QString refusal;                     // the file and the cause
    QString warning;                     // empty: nothing to say
};

// Reads and judges the file: a file that cannot be read, is not a regular file,
// is larger than any project file (64 KiB), holds NUL bytes or names none of the
// keys is refused; a project without a program, or naming files that do not
// exist, comes with a warning that names them.
ProjectFileCheck CheckProjectFile(const QString& path);

// The files a project names that are not regular files on the PC, in the order
// they are sent.
QStringList MissingProjectFiles(const ProjectRecord& record);

} // namespace quendrel
