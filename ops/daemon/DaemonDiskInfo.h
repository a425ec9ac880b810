#pragma once
// The terminal's firmware level and the free space of its two disks for the
// daemon's state: one disk-information request (the Terminal Status
// command's), made between files only, never inside a file's exchange.

#include <cstdint>

namespace quendrel {

class LinkSession;
struct DaemonState;
struct PassResult;

// Reads them into the state, stamped with now; true when they were read. A
// failure is not the pass's: the state keeps the last values and the time
// they were read, notes why, and the log says so as information.
bool ReadTerminalDiskInfo(LinkSession& session, DaemonState& state, std::int64_t now);

// Whether the pass changed what the terminal holds (it collected, and so
// maybe deleted, a file), so that its free space is worth reading again. A
// pass that moved nothing asks the terminal nothing more.
bool PassChangedTheTerminal(const PassResult& pass);

} // namespace quendrel
