#pragma once
// What the link's tests share: a link object on one end of a real
// pseudo-terminal, and a scripted terminal on the other end that reads the PC's
// packets and answers byte by byte as the test says.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "link/LinkChecksum.h"
#include "link/LinkPackets.h"
#include "link/PacketTrace.h"
#include "link/PdtLink.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <span>

namespace quendrel::test {

inline QByteArray Bytes(std::span<const std::uint8_t> b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// The far end of the line, driven by the test: reads what the PC sent and
// answers with packets built by hand.
class ScriptedTerminal {
public:
    explicit ScriptedTerminal(PtyPair& pty) : pty_(pty) {}

    // The next CommandPacket of the PC (14 bytes), or fewer bytes when none came.
    QByteArray ReadCommand(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return pty_.Read(kCommandPacketSize, timeout);
    }
    // The next DataBlock with n data bytes (n + 9 bytes on the line).
    QByteArray ReadBlock(int n, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return pty_.Read(n + kBlockOverhead, timeout);
    }
    QByteArray ReadReply(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return pty_.Read(kReplyPacketSize, timeout);
    }
    void Reply(int code) { pty_.Write(Bytes(BuildReplyPacket(static_cast<std::uint8_t>(code)))); }
    void Command(int type, std::uint32_t length)
    {
        pty_.Write(Bytes(BuildCommandPacket(static_cast<std::uint8_t>(type), length)));
    }
    void Block(std::uint8_t sequence, const QByteArray& data)
    {
        const auto b = BuildDataBlock(sequence, std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                                          static_cast<size_t>(data.size())));
        pty_.Write(Bytes(b));
    }
    // The terminal's side of a whole transfer to the PC: command, then blocks of
    // at most 512 bytes, each waiting for the PC's reply. Returns the PC's reply codes.
    std::vector<int> SendTransfer(int type, const QByteArray& data)
    {
        std::vector<int> codes;
        Command(type, static_cast<std::uint32_t>(data.size()));
        codes.push_back(ReplyCode(ReadReply()));
        qsizetype at = 0;
        std::uint8_t seq = 0;
        do {
            Block(seq++, data.mid(at, 512));
            codes.push_back(ReplyCode(ReadReply()));
            at += 512;
        } while (at < data.size());
        return codes;
    }
    // The PC's side of a whole transfer to the terminal, each packet answered 1.
    // Returns the data the PC sent.
    QByteArray TakeTransfer(int* type = nullptr)
    {
        const QByteArray c = ReadCommand();
        if (c.size() != kCommandPacketSize)
            return {};
        if (type)
            *type = static_cast<std::uint8_t>(c[5]);
        const std::uint32_t length = LoadLe32(reinterpret_cast<const std::uint8_t*>(c.constData()) + 6);
        Reply(1);
        QByteArray data;
        while (static_cast<std::uint32_t>(data.size()) < length) {
            const int n =
                static_cast<int>(std::min<std::uint32_t>(512, length - static_cast<std::uint32_t>(data.size())));
            const QByteArray b = ReadBlock(n);
            if (b.size() != n + kBlockOverhead)
                return {};
            data += b.mid(6, n);
            Reply(1);
        }
        return data;
    }
    // A whole request as the terminal sees it: the request transfer taken and
    // answered 1, then the result sent back as a memory transfer. Returns the
    // request data.
    QByteArray AnswerRequest(const QByteArray& result)
    {
        const QByteArray request = TakeTransfer();
        SendTransfer(kTransferReplyData, result);
        return request;
    }
    static int ReplyCode(const QByteArray& reply) { return reply.size() == kReplyPacketSize ? reply[6] : -1; }
    // Nothing more arrives from the PC within the quiet time.
    bool LineQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(150))
    {
        return pty_.ReadUntilQuiet(quiet, quiet * 4).isEmpty();
    }

private:
    PtyPair& pty_;
};

// A link object wired to a pseudo-terminal, on the manual clock unless a test
// asks for the real one.
class LinkFixture : public ::testing::Test {
protected:
    explicit LinkFixture(bool realClock = false)
        : clock_(realClock ? static_cast<Clock*>(&SystemClock::Instance()) : &manual), context{settings, companion,
                                                                                               prompts, *clock_},
          terminal(pty)
    {
        settings.portChoice = 1;
        settings.serialDevice = pty.SlavePath();
        settings.baudRate = 115200;
        link = std::make_unique<CPdtLink>(context);
        link->SetPacketTrace(&trace);
    }

    // Opens the line without the presence probe and marks the terminal as
    // recently seen, so the requests go straight to their packets.
    void OpenLine()
    {
        ASSERT_TRUE(pty.IsValid());
        ASSERT_EQ(link->ReopenPort(0), 1);
        link->Touch();
    }

    // Runs the link's side on a thread of its own while the test plays the terminal.
    template <typename F> auto OnLink(F f) { return std::async(std::launch::async, f); }

    int CountInTrace(const char* what) const { return static_cast<int>(trace.Text().count(what)); }

    PtyPair pty;
    ManualClock manual{1'700'000'000, 10};
    Clock* clock_;
    AppSettings settings;
    CompanionValues companion;
    ScriptedPrompts prompts;
    AppContext context;
    PacketTrace trace{nullptr};
    ScriptedTerminal terminal;
    std::unique_ptr<CPdtLink> link;
};

} // namespace quendrel::test
