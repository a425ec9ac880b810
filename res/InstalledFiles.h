#pragma once
// The files an installed program carries besides its code: the translation
// files under <prefix>/share/quendrel. They are found from the running
// program's own folder, never from a setting or the environment, so a package
// unpacked under any root (a scratch folder, /usr/local) finds its own files.

#include <QString>
#include <QtGlobal>

namespace quendrel {

// The data folder that belongs to a program in `programFolder`
// (<prefix>/bin → <prefix>/share/quendrel); empty when there is none, as for a
// program run from its build folder.
QString InstalledDataFolder(const QString& programFolder);
// The same for the running program.
QString InstalledDataFolder();

// The installed translation file of a built-in language
// ("<data>/translations/quendrel_pl.qm"); empty for English, without a data
// folder, or when the file is not there.
QString InstalledTranslationFile(quint16 languageId, const QString& dataFolder);

} // namespace quendrel
