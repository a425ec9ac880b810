#pragma once
// Project files: the small ini texts the companion authoring program writes to
// name the PC files of one terminal application. This program only reads them.

#include <QString>

#include <array>
#include <optional>

namespace quendrel {

// One loaded project: the values of its keys, exactly as the file holds them.
// An empty value means there is no such file.
struct ProjectRecord {
    static constexpr int kNumberedFiles = 20; // Lookup1..Lookup20, DataFile1..DataFile20

    int inUse = 0;
    QString program;
    QString sysFont;
    QString userFont;
    std::array<QString, kNumberedFiles> lookupFiles; // index 0 holds Lookup1
    std::array<QString, kNumberedFiles> dataFiles;   // index 0 holds DataFile1

    bool operator==(const ProjectRecord&) const = default;
};

// True when the project names at least one file (a non-empty value): a file of
// binary junk, an empty file or one of empty values names none.
bool NamesAnyFile(const ProjectRecord& record);

// Reads a project file; nothing when it cannot be opened, is not a regular
// file or is larger than any project file (error, when given, says which).
// Shows nothing.
// The file is 8-bit text in the PC's local code page; each value runs from the
// first occurrence of its key to the end of its line (LF or CR LF).
std::optional<ProjectRecord> ReadProjectFile(const QString& path, QString* error = nullptr);

// The same parse over the file's bytes, for callers that already hold them.
ProjectRecord ParseProjectText(const QByteArray& fileBytes);

// The text after the last path separator of a PC path ("\" and, on this
// platform, "/"), or the whole path when it holds none.
QString FileNamePart(const QString& path);

// "Project:" directly followed by the program's file name.
QString ProjectCaption(const ProjectRecord& record);

// Two projects are the same project when their programs have the same file
// name, compared exactly (case-sensitive); the project files' names play no part.
bool IsSameProject(const ProjectRecord& a, const ProjectRecord& b);

} // namespace quendrel
