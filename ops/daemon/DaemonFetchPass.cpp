// One pass of the collection daemon: every enabled file is fetched from the
// terminal into the temporary transfer file, copied into the save folder with
// the receive options, and logged with the clock time.

#include "base/Clock.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonDestination.h"
#include "ops/daemon/FixedTimes.h"
#include "ops/transfer/ReceivedDataCopy.h"
#include "res/Strings.h"

#include <QFile>
#include <QSaveFile>

namespace quendrel {

namespace {

// The fetched bytes go into the destination through a save file, so a failed
// write keeps the destination as it was.
bool WriteDestination(const QString& tempPath, const QString& destination, const AppSettings& settings)
{
    QFile temp(tempPath);
    if (!temp.open(QIODevice::ReadOnly))
        return false;
    const QByteArray received = temp.readAll();
    const bool readOk = temp.error() == QFileDevice::NoError;
    temp.close();
    if (!readOk)
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const LineEndOptions options{settings.addCarriageReturn != 0, settings.addLineFeed != 0};
    if (!CopyReceivedData(received, out, options)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

PassResult CollectionDaemon::FetchPass()
{
    PassResult result;
    const DaemonSettings& d = session_.context.settings.daemon;
    for (std::size_t i = 0; i < d.fileName.size(); ++i) {
        if (d.fileEnabled[i] == 0)
            continue;
        if (stopRequested.load()) {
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
    const QString temp = platform::TemporaryTransferFile();
    SetStatus(StrF(msg::kPassing, {name}));
    // Without a link object (a failed connect of another command deleted it)
    // there is nothing to fetch with: the file counts as failed.
    const int uploaded = session_.link ? session_.link->UploadFile(name, temp, false) : 0;
    const QString clock = ClockText(context.clock.Now());
    bool ok = false;
    if (uploaded != 0) {
        const QString destination = DaemonDestination(context.settings.daemon.savePath, name);
        ok = !destination.isEmpty() && WriteDestination(temp, destination, context.settings);
        // Only a file whose copy is safely on the PC is deleted on the terminal.
        if (ok && context.settings.deleteAfterReceive == 1)
            session_.link->SendCommand(kRequestDeleteFile, name);
    }
    QFile::remove(temp);
    context.prompts.AddLogLine(StrF(ok ? msg::kFetchComplete : msg::kFetchFailed, {clock, name}));
    return ok;
}

} // namespace quendrel
