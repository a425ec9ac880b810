// One pass of the collection daemon: every enabled file is fetched from the
// terminal into its save folder with the receive options, and logged with the
// clock time.

#include "base/Clock.h"
#include "base/StopRequest.h"
#include "base/UserPrompts.h"
#include "ops/LinkSession.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonDestination.h"
#include "ops/daemon/FixedTimes.h"
#include "ops/transfer/FileFetch.h"
#include "res/Strings.h"

namespace quendrel {

PassResult CollectionDaemon::FetchPass()
{
    PassResult result;
    const DaemonSettings& d = session_.context.settings.daemon;
    for (std::size_t i = 0; i < d.fileName.size(); ++i) {
        if (d.fileEnabled[i] == 0)
            continue;
        if (stopRequested.load() || session_.StopBeforeNextFile()) {
            result.interrupted = true;
            break;
        }
        if (FetchOne(d.fileName[i]))
            ++result.fetched;
        else
            ++result.failed;
    }
    return result;
}

bool CollectionDaemon::FetchOne(const QString& name)
{
    AppContext& context = session_.context;
    SetStatus(StrF(msg::kPassing, {name}));
    FetchRequest request;
    request.terminalPath = name;
    request.pcPath = DaemonDestination(context.settings.daemon.savePath, name);
    request.deleteOnTerminal = context.settings.deleteAfterReceive == 1;
    // A file the terminal keeps is fetched whole again next time, so the copy
    // replaces the last one. A file deleted there after its copy exists only on
    // the PC: every later batch (and another cradle's with the same name) is
    // appended to it, never put in its place.
    request.mode = request.deleteOnTerminal ? ReceiveMode::Append : ReceiveMode::NewOverwrite;
    request.lineEnds = ReceiveLineEnds(context.settings);
    request.showProgress = false;
    MakeDataFolderOnFirstUse(context.companion, context.settings.daemon.savePath);
    // A name that cannot become a file in the save folder is not fetched at all.
    // Without a link object (a failed connect of another command deleted it)
    // there is nothing to fetch with: the file counts as failed.
    FetchResult fetched;
    if (request.pcPath.isEmpty())
        fetched.error = QStringLiteral("%1: not a file name the save folder can hold").arg(name);
    else
        fetched = FetchTerminalFile(session_, request);
    const bool written = fetched.Written();
    const QString clock = ClockText(context.clock.Now());
    QString line = StrF(written ? msg::kFetchComplete : msg::kFetchFailed, {clock, name});
    // The line says why a file failed (the upload worked when the PC write
    // failed), and when the line-end options changed the bytes on purpose.
    if (!written && !fetched.error.isEmpty())
        line += QStringLiteral("  ") + fetched.error;
    else if (written && fetched.bytesLeftOut > 0)
        line += QStringLiteral("  (line ends changed: %1 bytes left out)").arg(fetched.bytesLeftOut);
    if (written)
        context.prompts.AddLogLine(line);
    else
        context.prompts.AddFailureLogLine(line);
    if (written && hooks.fileCollected)
        hooks.fileCollected(request.pcPath, name);
    if (hooks.fileDone)
        hooks.fileDone(name, request.pcPath, fetched.Ok(), fetched.Ok() ? QString() : fetched.error);
    // The copy is kept, but the terminal still holds the batch and the next pass
    // will append it again: the pass counts it as failed and says why.
    if (fetched.outcome == FetchOutcome::DeleteFailed)
        context.prompts.AddFailureLogLine(DeleteFailedLine(name, fetched.error));
    return fetched.Ok();
}

} // namespace quendrel
