#include "ops/remote/TerminalProperties.h"

#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/remote/TerminalListing.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

namespace quendrel {

namespace {

// The node's own record among its parent's: of its kind, so that a folder
// DATA takes neither the date of a file DATA.TXT beside it nor a file A.TXT
// that of a folder whose record carries the extension TXT.
const DirRecord* FindRecord(const std::optional<TerminalListing>& listing, const QString& name, bool isFile)
{
    if (!listing)
        return nullptr;
    const std::uint8_t kind = isFile ? DirRecord::kFile : DirRecord::kFolder;
    for (const DirRecord& r : listing->records) {
        if (r.attributes == kind && (isFile ? r.JoinedName() : r.Name()) == name)
            return &r;
    }
    return nullptr;
}

// The folder's or file's own record, from its parent's listing; false (and
// the message shown) when there is none.
bool TakeDates(LinkSession& session, const PropertiesRequest& request, TerminalProperties& out)
{
    const std::optional<TerminalListing> parent = ListTerminalFolder(*session.link, request.parentPath);
    const DirRecord* own = FindRecord(parent, request.name, request.propType == kPropFile);
    if (!own)
        return false;
    out.time = own->Time();
    out.date = own->Date();
    if (request.propType == kPropFile)
        out.size = own->Size();
    return true;
}

bool Gather(LinkSession& session, const PropertiesRequest& request, TerminalProperties& out)
{
    DiskInfo info;
    const bool haveInfo = session.link->GetDiskInfo(info) != 0;
    out.level = info.firmwareLevel;
    switch (request.propType) {
    case kPropDisk:
        if (!haveInfo)
            return false;
        if (request.name.contains(QLatin1String("C:\\"))) {
            out.size = info.cTotal;
            out.free = info.cFree;
        } else {
            out.size = info.dTotal;
            out.free = info.dFree;
        }
        return true;
    case kPropFolder: {
        const std::optional<TerminalListing> own = ListTerminalFolder(*session.link, request.path);
        if (!own)
            return false;
        for (const DirRecord& r : own->records)
            out.size += r.Size();
        return TakeDates(session, request, out);
    }
    default:
        return TakeDates(session, request, out);
    }
}

} // namespace

QString TerminalProperties::Location() const
{
    return fullPath.left(fullPath.lastIndexOf(QLatin1Char('\\')) + 1);
}

std::optional<TerminalProperties> GatherTerminalProperties(LinkSession& session, const PropertiesRequest& request)
{
    if (request.propType < kPropDisk || request.propType > kPropFile)
        return std::nullopt;
    if (!session.ConnectLink(0))
        return std::nullopt;
    session.EnterBusy();
    TerminalProperties out;
    out.propType = request.propType;
    out.fullPath = request.path;
    out.name = request.name;
    session.link->ClearFailureCause();
    if (!Gather(session, request, out)) {
        session.context.prompts.ShowMessage(
            WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), session.link->FailureCause()));
        session.busyWindow.ClearBusy();
        return std::nullopt;
    }
    session.LeaveBusy();
    return out;
}

} // namespace quendrel
