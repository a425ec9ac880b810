#include "sim/SimServer.h"

namespace quendrel::sim {

void SimServer::Serve(const CheckedCommand& command)
{
    switch (command.type) {
    case kTransferProbe: {
        // A probe carries nothing; its reply tells the PC a terminal is there.
        const auto forced = state_.TakeForcedReply(ForcedKeyOfTransfer(kTransferProbe));
        if (command.length != 0) {
            engine_.Reply(kReplyRefused);
            break;
        }
        engine_.Reply(forced.value_or(kReplyAccepted));
        break;
    }
    case kTransferRequest:
        Request(command.length);
        break;
    case kTransferFile:
    case kTransferPathFile:
        Download(command.type, command.length);
        break;
    default:
        // Nothing else is the PC's to open.
        engine_.Reply(kReplyRefused);
        break;
    }
    state_.Count([](TerminalStats& s) { ++s.exchangesDone; });
}

} // namespace quendrel::sim
