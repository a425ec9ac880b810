/*
 * Keeps the link behind a guard and turns the port settings into text. ConnectLink creates the
 * link when there is none and connects it, while CheckConnected just looks and never connects.
 * Both show their own message before giving 0, so a caller can simply return. After a failed
 * connect the link is null again, and code that uses it later must allow for that.
 */
#include "ops/LinkSession.h"

#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "res/Strings.h"

namespace quendrel {

LinkSession::LinkSession(AppContext& ctx) : context(ctx), busyWindow(ctx.clock) {}

// Defined here because destroying the unique_ptr needs the complete CPdtLink, which the header
// merely declares.
LinkSession::~LinkSession() = default;

int LinkSession::ConnectLink(int force, PresenceCheck check)
{
    if (!link) {
        link = std::make_unique<CPdtLink>(context);
        // The trace is handed over at creation, so setting packetTrace later does not reach a link
        // that already exists.
        link->SetPacketTrace(packetTrace);
    }
    if (link->Connect(force, check))
        return 1;
    // A failed connect leaves nothing behind: the next command starts from scratch.
    const QString cause = link->FailureCause();
    // The cause had to be copied first, since this destroys the object that reports it.
    link.reset();
    context.prompts.ShowMessage(WithCause(Msg(msg::kConnectFail), cause));
    return 0;
}

int LinkSession::CheckConnected()
{
    if (!link) {
        context.prompts.ShowMessage(WithCause(
            Msg(msg::kNotConnect), QStringLiteral("No connection has been made yet: a command that talks to "
                                                  "the terminal (Send, Status, COM Port Setting) makes one.")));
        return 0;
    }
    if (!link->IsConnected()) {
        context.prompts.ShowMessage(Msg(msg::kConnectFailCheckPort));
        return 0;
    }
    return 1;
}

QString LinkSession::PortStatusText(const AppSettings& s)
{
    if (s.portChoice == 0)
        return QStringLiteral("USB");
    QString text = FormatText(QStringLiteral("Com%d,%ld,N,%d,%d"), {s.serialPort, static_cast<long>(s.baudRate),
                                                                    s.dataBits, s.stopBits == 0 ? 1 : s.stopBits});
    // The first N is the parity letter, as nothing before it holds a capital N: with parity 2,
    // Com1,9600,N,8,1 becomes Com1,9600,E,8,1.
    const qsizetype n = text.indexOf(QLatin1Char('N'));
    if (n >= 0 && s.parity == 1)
        text[n] = QLatin1Char('O');
    else if (n >= 0 && s.parity == 2)
        text[n] = QLatin1Char('E');
    return text;
}

QString LinkSession::PortStatusText(const AppSettings& s, const QString& device)
{
    if (device.isEmpty())
        return PortStatusText(s);
    if (s.portChoice == 0)
        return QStringLiteral("USB ") + device;
    // The line settings after the port number, with their parity letter.
    const QString numbered = PortStatusText(s);
    // Cutting at the first comma drops the Com number: Com3,9600,O,8,1 on /dev/ttyUSB0 reads
    // /dev/ttyUSB0,9600,O,8,1.
    return device + numbered.mid(numbered.indexOf(QLatin1Char(',')));
}

} // namespace quendrel
