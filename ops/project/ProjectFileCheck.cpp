/*
 * Decides whether a file may join the project list and which warnings go with it. The checks run
 * in order: file type, size, opening, content. The first that fails fills the refusal and leaves
 * the record empty. Only bytes that pass reach ParseProjectText, and the parsed record is then
 * searched for a missing program and for paths that lead to no file.
 */
#include "ops/project/ProjectFileCheck.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel {

namespace {

// The companion writes a few hundred bytes; far more is not a project file.
constexpr qint64 kLongestProjectFile = 64 * 1024;

// Whether any of the keys a project file is made of occurs in it.
bool HoldsAnyKey(const QByteArray& bytes)
{
    // The search is case-sensitive and accepts a key anywhere in the bytes, not just at a line
    // start; a key with an empty value still counts.
    for (const char* key : {"Program=", "SysFont=", "UserFont="}) {
        if (bytes.contains(key))
            return true;
    }
    for (int n = 1; n <= ProjectRecord::kNumberedFiles; ++n) {
        const QByteArray number = QByteArray::number(n) + '=';
        if (bytes.contains("Lookup" + number) || bytes.contains("DataFile" + number))
            return true;
    }
    return false;
}

QString Refusal(const QString& path, const QString& cause)
{
    return QStringLiteral("%1: %2").arg(path, cause);
}

} // namespace

QStringList MissingProjectFiles(const ProjectRecord& record)
{
    // Same order as OnSendProjects: program, Lookup1, DataFile1, Lookup2 and so on, fonts last.
    QStringList named{record.program};
    for (int i = 0; i < ProjectRecord::kNumberedFiles; ++i)
        named << record.lookupFiles[static_cast<std::size_t>(i)] << record.dataFiles[static_cast<std::size_t>(i)];
    named << record.sysFont << record.userFont;
    QStringList missing;
    for (const QString& path : named) {
        // A folder counts as missing too, and a path named under two keys is listed once.
        if (!path.isEmpty() && !QFileInfo(path).isFile() && !missing.contains(path))
            missing << path;
    }
    return missing;
}

ProjectFileCheck CheckProjectFile(const QString& path)
{
    ProjectFileCheck check;
    const QFileInfo info(path);
    if (!info.isFile()) {
        check.refusal = Refusal(path, info.exists() ? QStringLiteral("not a file") : QStringLiteral("no such file"));
        return check;
    }
    if (info.size() > kLongestProjectFile) {
        check.refusal = Refusal(
            path, QStringLiteral("not a project file (%1 bytes; a project file is a short text)").arg(info.size()));
        return check;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check.refusal = Refusal(path, file.errorString());
        return check;
    }
    // The size was taken before the file was opened, so the read has its own cap of 65,537 bytes
    // in case the file has grown since.
    const QByteArray bytes = file.read(kLongestProjectFile + 1);
    if (bytes.contains('\0') || !HoldsAnyKey(bytes)) {
        check.refusal = Refusal(path, QStringLiteral("not a project file (it names no Program=, font, lookup or "
                                                     "data file)"));
        return check;
    }
    check.record = ParseProjectText(bytes);
    QStringList warnings;
    if (check.record->program.isEmpty())
        warnings << QStringLiteral("%1 names no program (Program=).").arg(path);
    const QStringList missing = MissingProjectFiles(*check.record);
    if (!missing.isEmpty())
        warnings
            << QStringLiteral("These files of %1 do not exist:\r\n%2").arg(path, missing.join(QStringLiteral("\r\n")));
    check.warning = warnings.join(QStringLiteral("\r\n"));
    return check;
}

} // namespace quendrel
