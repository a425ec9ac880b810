#pragma once
// "F/W Update": replaces the terminal's kernel. The terminal's firmware family
// is checked, disk C: formatted, the flash writer put into c:\program as
// "ROMWrite.tzp", the kernel image sent, and the terminal asked to flash it.

#include <QString>

namespace quendrel {

class LinkSession;

// Connects without probing the terminal (it may be in no state to answer a
// probe), runs CPdtLink::UpdateFirmware with the wait cursor and shows 61256 or
// 61257. Returns the update's result: 1 when the terminal accepted the flash
// command, 0 otherwise.
int OnFirmwareUpdate(LinkSession& session);

} // namespace quendrel
