#pragma once
// One profile per cradle, named as the systemd user unit names it: the unit
// quendrel-daemon@INSTANCE opens /dev/<INSTANCE unescaped> and reads
// ~/.config/quendrel/INSTANCE.ini, where INSTANCE is the device below /dev
// escaped as a systemd path ("serial/by-id/usb-X-if00" becomes
// "serial-by\x2did-usb\x2dX\x2dif00"; "ttyUSB0" stays "ttyUSB0").

#include <QString>

namespace quendrel::cli {

// systemd's escaping of a path for a unit name (systemd-escape --path).
QString SystemdEscapedPath(const QString& path);

// The unit instance of a device under /dev, or empty for any other path.
QString DaemonInstance(const QString& devicePath);

// The profile the cradle's unit reads.
QString DeviceProfileFile(const QString& devicePath);

// The profile copied for a cradle that has none: ~/.config/quendrel/template.ini.
QString DefaultTemplateFile();

} // namespace quendrel::cli
