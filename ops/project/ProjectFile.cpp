#include "ops/project/ProjectFile.h"

#include "base/IniValue.h"
#include "base/LocalFiles.h"
#include "base/Platform.h"
#include "res/Strings.h"

#include <QFile>

#include <algorithm>

namespace quendrel {

namespace {

QString Value(const char* key, const QByteArray& text)
{
    return QString::fromLocal8Bit(ExtractIniValue(QByteArray(key), text));
}

QString NumberedValue(const char* stem, int number, const QByteArray& text)
{
    // The number is plain decimal and the equals sign belongs to the key, so
    // "Lookup1=" is never found inside "Lookup10=".
    const QByteArray key = QByteArray(stem) + QByteArray::number(number) + '=';
    return QString::fromLocal8Bit(ExtractIniValue(key, text));
}

} // namespace

ProjectRecord ParseProjectText(const QByteArray& fileBytes)
{
    // Lines may end in LF alone (as every editor on this platform writes them)
    // or in CR LF: both end a value, so each line end becomes CR LF first. A
    // last line without a line end must still end its value.
    QByteArray text = fileBytes;
    text.replace("\r\n", "\n").replace("\n", "\r\n");
    text += "\r\n";
    ProjectRecord r;
    r.program = Value("Program=", text);
    r.sysFont = Value("SysFont=", text);
    r.userFont = Value("UserFont=", text);
    for (int n = 1; n <= ProjectRecord::kNumberedFiles; ++n) {
        r.lookupFiles[n - 1] = NumberedValue("Lookup", n, text);
        r.dataFiles[n - 1] = NumberedValue("DataFile", n, text);
    }
    r.inUse = 1;
    return r;
}

bool NamesAnyFile(const ProjectRecord& r)
{
    const auto named = [](const QString& v) { return !v.isEmpty(); };
    return named(r.program) || named(r.sysFont) || named(r.userFont) ||
           std::any_of(r.lookupFiles.begin(), r.lookupFiles.end(), named) ||
           std::any_of(r.dataFiles.begin(), r.dataFiles.end(), named);
}

std::optional<ProjectRecord> ReadProjectFile(const QString& path, QString* error)
{
    const auto content = ReadBoundedFile(path, kMaxSettingsFileBytes, QStringLiteral("project file"), error);
    if (!content)
        return std::nullopt;
    return ParseProjectText(*content);
}

QString FileNamePart(const QString& path)
{
    return platform::PcFileNamePart(path);
}

QString ProjectCaption(const ProjectRecord& record)
{
    return Str(msg::kProjectLabel) + FileNamePart(record.program);
}

bool IsSameProject(const ProjectRecord& a, const ProjectRecord& b)
{
    return FileNamePart(a.program) == FileNamePart(b.program);
}

} // namespace quendrel
