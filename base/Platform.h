#pragma once
// The thin platform layer: what the program names in Windows terms (drive-letter
// paths, COM numbers, the companion's install folder, a temporary file on C:)
// mapped to this platform. docs/PLATFORM.md lists each mapping.

#include <QString>

namespace quendrel::platform {

// The separator this platform's PC paths are built with ('\' on Windows, '/' elsewhere).
QChar PathSeparator();

// True for the separators a PC path may contain here: '\' always (paths written
// the companion's way), and '/' on this platform.
inline bool IsPcSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The text after the last separator of a PC path.
QString PcFileNamePart(const QString& path);

// The companion's install folder when its key names none:
// "C:\Program Files\OMBRIX\Praxton" on Windows, "/opt/OMBRIX/Praxton" elsewhere.
QString DefaultCompanionPath();

// A companion sub-path written the Windows way ("\DP\SST_RW.tzp", "\data",
// "QNFonts\") with this platform's separators.
QString NativeSubPath(const QString& windowsStyle);

// The device of serial port N when the profile names no device: COMN on
// Windows, /dev/ttyS(N-1) elsewhere.
QString SerialDeviceForPort(int portNumber);

// A folder private to this running instance (owner-only access), created on
// first use and removed when the process ends normally. The temporary transfer
// file and other scratch files live here, never under a fixed shared name.
// Empty when no such folder can be made; PrivateInstanceFolderProblem() says why.
QString PrivateInstanceFolder();
QString PrivateInstanceFolderProblem();

// The temporary file of every receive: "QNDXFR.tmp" in the private folder;
// empty when there is no private folder (the receive then fails, saying why).
QString TemporaryTransferFile();

// Why writing to path failed, in words for the user: the path, the system's own
// text, and "the disk is full" when the disk holding it has no room left for
// the `bytes` that were being written (the system's text alone often says only
// "Unknown error" then).
QString WriteFailureText(const QString& path, const QString& systemText, qint64 bytes);

} // namespace quendrel::platform
