/*
 * Guards terminal commands with one link object, made on first need and dropped when connecting
 * fails. ConnectLink and CheckConnected show the message themselves, so a caller that gets 0 can
 * simply stop.
 */
#include "app/MainFrameCore.h"

#include "app/PrintfFormat.h"
#include "app/UserPrompts.h"
#include "link/PdtLink.h"
#include "res/Strings.h"

namespace quendrel {

MainFrameCore::MainFrameCore(AppContext& ctx) : context(ctx), busyWindow(ctx.clock) {}

// Defined here because unique_ptr needs the complete CPdtLink to delete it.
MainFrameCore::~MainFrameCore() = default;

int MainFrameCore::ConnectLink(int force)
{
    if (!link) {
        link = std::make_unique<CPdtLink>(context);
        link->SetPacketTrace(packetTrace);
        link->busyWindow = &busyWindow;
    }
    if (link->Connect(force))
        return 1;
    // A failed connect leaves nothing behind: the next command starts from scratch.
    link.reset();
    context.prompts.ShowMessage(Msg(61243));
    return 0;
}

int MainFrameCore::CheckConnected()
{
    if (!link) {
        context.prompts.ShowMessage(Msg(61276));
        return 0;
    }
    if (!link->IsConnected()) {
        context.prompts.ShowMessage(Msg(61221));
        return 0;
    }
    return 1;
}

QString MainFrameCore::PortStatusText(const AppSettings& s)
{
    if (s.portChoice == 0)
        return QStringLiteral("USB");
    QString text = FormatText(QStringLiteral("Com%d,%ld,N,%d,%d"), {s.serialPort, static_cast<long>(s.baudRate),
                                                                    s.dataBits, s.stopBits == 0 ? 1 : s.stopBits});
    // The first capital N is the parity letter, as "Com" and the numbers contain none: parity 2
    // turns "Com1,115200,N,8,1" into "Com1,115200,E,8,1".
    const qsizetype n = text.indexOf(QLatin1Char('N'));
    if (n >= 0 && s.parity == 1)
        text[n] = QLatin1Char('O');
    else if (n >= 0 && s.parity == 2)
        text[n] = QLatin1Char('E');
    return text;
}

} // namespace quendrel
