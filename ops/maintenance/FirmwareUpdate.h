#pragma once
// "F/W Update": replaces the terminal's kernel. The terminal's firmware family
// is checked, disk C: formatted, the flash writer put into c:\program as
// "ROMWrite.tzp", the kernel image sent, and the terminal asked to flash it.

#include <QString>

#include <optional>

namespace quendrel {

class LinkSession;

// The update over the session's connected link, inside its busy window: 1 when
// the terminal accepted the flash command, 0 otherwise. The kernel image is
// kernelPath when given (quendrel-cli names it), else the user's choice in the
// open-file dialog.
int UpdateFirmware(LinkSession& session, const std::optional<QString>& kernelPath = std::nullopt);

// Connects without probing the terminal (it may be in no state to answer a
// probe), runs UpdateFirmware with the wait cursor and shows 61256 or 61257.
// Returns the update's result.
int OnFirmwareUpdate(LinkSession& session, const std::optional<QString>& kernelPath = std::nullopt);

} // namespace quendrel
