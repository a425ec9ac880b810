/*
 * Finds the installed data folder by a fixed relative step from the program's folder, then looks
 * for a translation file in it. Both lookups check the disk and give an empty string when nothing
 * is there, so a caller tests for empty and needs no check of its own.
 */
#include "res/InstalledFiles.h"

#include "res/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUENDREL_DATA_FROM_BIN
#define QUENDREL_DATA_FROM_BIN "../share/quendrel"
#endif

namespace quendrel {

QString InstalledDataFolder(const QString& programFolder)
{
    // An empty path would make QDir mean the current directory.
    if (programFolder.isEmpty())
        return QString();
    // cleanPath folds the "..": with the default step, /usr/bin gives /usr/share/quendrel.
    const QString folder =
        QDir::cleanPath(QDir(programFolder).absoluteFilePath(QStringLiteral(QUENDREL_DATA_FROM_BIN)));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString InstalledDataFolder()
{
    return InstalledDataFolder(QCoreApplication::applicationDirPath());
}

QString InstalledTranslationFile(quint16 languageId, const QString& dataFolder)
{
    const QString embedded = BuiltInTranslationFile(languageId);
    if (embedded.isEmpty() || dataFolder.isEmpty())
        return QString();
    // The installed file has the embedded one's name: ":/i18n/quendrel_pl.qm".
    const QString file = dataFolder + QStringLiteral("/translations/") + QFileInfo(embedded).fileName();
    return QFileInfo(file).isFile() ? file : QString();
}

} // namespace quendrel
