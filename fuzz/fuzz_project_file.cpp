// Arbitrary project files: the parse over the bytes and the read from a file
// on disk must agree, and neither may fail on any content.

#include "ops/project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz_project_file-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("Project.ini"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const quendrel::ProjectRecord parsed = quendrel::ParseProjectText(bytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    const std::optional<quendrel::ProjectRecord> read = quendrel::ReadProjectFile(path);
    if (!read || !(*read == parsed))
        __builtin_trap();
    (void)quendrel::ProjectCaption(parsed);
    (void)quendrel::FileNamePart(parsed.program);
    return 0;
}
