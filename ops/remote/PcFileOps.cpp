#include "ops/remote/PcFileOps.h"

#include "base/UserPrompts.h"
#include "ops/remote/DeleteQuestion.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

namespace quendrel {

namespace {

constexpr int kLongestTerminalName = 12; // 8.3
constexpr qint64 kCopyChunk = 1 << 20;

// Whether both paths name one file (the same path, a link to it, a hard link).
bool SameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                       std::filesystem::path(QFile::encodeName(b).toStdString()), error) &&
           !error;
}

// Writes source's content over destPath. The old file stays whole until the
// new content is complete: it is written beside it and then put in its place.
bool CopyOver(const QString& sourcePath, const QString& destPath)
{
    QFile source(sourcePath);
    QSaveFile dest(destPath);
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (dest.write(chunk) != chunk.size())
            return false;
    }
    return dest.commit();
}

bool IsExistingFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

bool IsAcceptedFileName(const QString& name)
{
    static const char* const kTexts[] = {".cft", ".tzp", ".dat", ".sft", ".CFT",
                                         ".TZP", ".DAT", ".SFT", ".bmp", ".BMP"};
    if (name.size() > kLongestTerminalName)
        return false;
    for (const char* text : kTexts) {
        if (name.contains(QLatin1String(text)))
            return true;
    }
    return false;
}

PcFolderListing ListPcFolder(const QString& folder)
{
    namespace fs = std::filesystem;
    PcFolderListing listing;
    const auto failed = [&](const std::error_code& error) {
        listing.error = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(error.message()));
    };
    // The directory iterator keeps the kind the folder's own entry names
    // (readdir's d_type), so only links and entries of an unknown kind cost a
    // stat: a folder of 30 000 files is read in a few milliseconds.
    std::error_code error;
    fs::directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()), error);
    if (error) {
        failed(error);
        return listing;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().native()));
        // A link to a folder is a folder.
        std::error_code kindError;
        if (it->is_directory(kindError))
            listing.entries.push_back({name, true});
        else if (IsAcceptedFileName(name))
            listing.entries.push_back({name, false});
    }
    if (error)
        failed(error);
    return listing;
}

std::vector<bool> PcFileOps::DeletePcFiles(const QStringList& paths)
{
    std::vector<bool> deleted(static_cast<std::size_t>(paths.size()), false);
    if (paths.isEmpty())
        return deleted;
    if (!ConfirmDelete(prompts_, paths, DeleteSide::Pc))
        return deleted;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const bool ok = QFile::remove(paths[i]);
        deleted[static_cast<std::size_t>(i)] = ok;
        prompts_.AddLogLine(StrF(ok ? msg::kDeleteOk : msg::kDeleteFail, {paths[i]}));
    }
    return deleted;
}

bool PcFileOps::AskOverwrite()
{
    return prompts_.Ask(Msg(msg::kFileExistsOverwrite, MessageIcon::Question), Buttons::OkCancel) == Answer::Ok;
}

int PcFileOps::TransferPcToPc(const QString& sourcePath, const QString& destPath, int mode)
{
    if (!IsExistingFile(sourcePath))
        return 0;
    // Replacing a file by itself would, for a move, end by deleting it.
    if (SameFile(sourcePath, destPath)) {
        prompts_.ShowMessage(
            {0, QStringLiteral("%1 is already there: a file is not moved or copied onto itself.").arg(destPath),
             MessageIcon::Exclamation});
        return 0;
    }
    if (mode == 1) {
        if (QFile::rename(sourcePath, destPath))
            return 1;
        if (!IsExistingFile(destPath) || !AskOverwrite())
            return 0;
        if (!CopyOver(sourcePath, destPath))
            return 0;
        QFile::remove(sourcePath);
        return 1;
    }
    if (QFile::copy(sourcePath, destPath))
        return 1;
    if (!IsExistingFile(destPath) || !AskOverwrite())
        return 0;
    return CopyOver(sourcePath, destPath) ? 1 : 0;
}

} // namespace quendrel
