/*
 * Asks the connected terminal for its disk information and turns the reply into display values.
 * The request runs between entering and leaving the busy state, and a missing connection or a
 * failed request yields nothing. The conversion uses no session, so it also works on numbers
 * obtained elsewhere.
 */
#include "ops/project/TerminalStatus.h"

#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

namespace quendrel {

namespace {

// Firmware versions run from 0.01 to 99.99 (levels in hundredths).
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 9999;

DiskSpace SpaceOf(int total, int free)
{
    DiskSpace d;
    if (free < 0) {
        // A negative free count is how the terminal says the disk is not formatted.
        d.formatted = false;
        // Total and used stay 0 here and plausible stays true: a negative count is a valid reply,
        // not a flagged one.
        d.free = free;
        return d;
    }
    d.total = total;
    d.free = free;
    d.used = total - free;
    // Total 100 with free 120 gives used -20 and plausible false; the numbers are kept as
    // computed.
    d.plausible = total >= 0 && free <= total;
    return d;
}

QString ValueText(const DiskSpace& d, int value)
{
    // One unformatted disk makes all three texts read the same, whatever value is passed.
    return d.formatted ? FormatText(QStringLiteral("%d"), {value}) : Str(msg::kUnformat);
}

} // namespace

QString DiskSpace::TotalText() const
{
    return ValueText(*this, total);
}
QString DiskSpace::UsedText() const
{
    return ValueText(*this, used);
}
QString DiskSpace::FreeText() const
{
    return ValueText(*this, free);
}

QString ImplausibleNote()
{
    return QStringLiteral("(not a value a terminal can report)");
}

TerminalStatusValues StatusValuesFrom(const DiskInfo& info)
{
    TerminalStatusValues v;
    v.firmwareLevel = info.firmwareLevel;
    v.versionText = FormatText(QStringLiteral("%.2f"), {static_cast<double>(info.firmwareLevel) / 100.0});
    v.firmwarePlausible = info.firmwareLevel >= kLowestLevel && info.firmwareLevel <= kHighestLevel;
    v.diskC = SpaceOf(info.cTotal, info.cFree);
    v.diskD = SpaceOf(info.dTotal, info.dFree);
    return v;
}

std::optional<TerminalStatusValues> OnTerminalStatus(LinkSession& session)
{
    if (!session.CheckConnected())
        return std::nullopt;
    session.EnterBusy();
    DiskInfo info;
    // Drops any cause left by an earlier request, so the box below cannot blame this failure on
    // it.
    session.link->ClearFailureCause();
    if (session.link->GetDiskInfo(info) == 0) {
        session.context.prompts.ShowMessage(
            WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), session.link->FailureCause()));
        session.busyWindow.ClearBusy();
        return std::nullopt;
    }
    session.LeaveBusy();
    return StatusValuesFrom(info);
}

} // namespace quendrel
