#pragma once
// An in-memory transport for the link's tests: the real link and its engines
// on one side, a scripted terminal on the other, and no line in between. What
// the link writes reaches the terminal at once; what the terminal answers goes
// straight into the link's receive ring, on the link's own thread, so a test
// runs the whole exchange in one call and can put any byte at any place.

#include "link/CradleTransport.h"
#include "link/LinkChecksum.h"
#include "link/LinkPackets.h"
#include "link/ReceiveRing.h"

#include <QByteArray>

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace quendrel::test {

// The terminal's side: takes the PC's transfer (command, then blocks, each
// answered), then sends the transfer queued for it, block by block as the PC
// accepts them, giving up after five failures in a row. Every hook may change
// what the terminal does or sends.
class LoopbackTerminal {
public:
    // The answer to the PC's CommandPacket and to each of its blocks (index from 0).
    int commandReply = kReplyAccepted;
    std::function<int(int block)> blockReply = [](int) { return kReplyAccepted; };
    // Called with each packet the terminal is about to send (its index among
    // the packets of the terminal's transfer, 0 being the CommandPacket, and
    // its count of attempts so far): a test may change or drop its bytes.
    std::function<void(int packet, int attempt, QByteArray& wire)> onSend;

    // A terminal that takes everything and answers nothing.
    bool silent = false;

    // What the PC sent in its last transfer, and every reply code of the PC.
    int receivedType = -1;
    QByteArray received;
    std::vector<int> pcReplies;

    void Queue(int type, const QByteArray& data) { queued_.push_back({type, data}); }
    void Attach(ReceiveRing* ring) { ring_ = ring; }

    void FromPc(const std::uint8_t* bytes, int count)
    {
        input_.append(reinterpret_cast<const char*>(bytes), count);
        while (TakeInput()) {
        }
    }

private:
    enum class Stage { Command, Blocks, Replies };
    static constexpr int kMaxFailures = 5;
    struct Outgoing {
        int type;
        QByteArray data;
    };

    bool TakeInput()
    {
        switch (stage_) {
        case Stage::Command:
            return TakeCommand();
        case Stage::Blocks:
            return TakeBlock();
        case Stage::Replies:
            return TakeReply();
        }
        return false;
    }

    bool TakeCommand()
    {
        if (input_.size() < kCommandPacketSize)
            return false;
        const auto* c = reinterpret_cast<const std::uint8_t*>(input_.constData());
        receivedType = c[5];
        remaining_ = LoadLe32(c + 6);
        received.clear();
        block_ = 0;
        input_.remove(0, kCommandPacketSize);
        Answer(commandReply);
        if (commandReply != kReplyAccepted)
            return true;
        if (remaining_ == 0)
            StartOwnTransfer();
        else
            stage_ = Stage::Blocks;
        return true;
    }

    bool TakeBlock()
    {
        const int n = static_cast<int>(std::min<std::uint32_t>(remaining_, kMaxBlockData));
        if (input_.size() < n + kBlockOverhead)
            return false;
        const QByteArray data = input_.mid(6, n);
        input_.remove(0, n + kBlockOverhead);
        const int code = blockReply(block_++);
        Answer(code);
        if (code != kReplyAccepted)
            return true;
        received += data;
        remaining_ -= static_cast<std::uint32_t>(n);
        if (remaining_ == 0)
            StartOwnTransfer();
        return true;
    }

    bool TakeReply()
    {
        if (input_.size() < kReplyPacketSize)
            return false;
        const int code = static_cast<std::uint8_t>(input_[6]);
        input_.remove(0, kReplyPacketSize);
        pcReplies.push_back(code);
        if (code == kReplyAccepted) {
            ++packet_;
            attempt_ = 0;
            if (packet_ > BlockCount()) {
                queued_.pop_front();
                stage_ = Stage::Command;
                return true;
            }
        } else if (++attempt_ >= kMaxFailures) {
            // Given up, as a terminal does; the transfer goes out again for the
            // next request.
            stage_ = Stage::Command;
            return true;
        }
        SendPacket();
        return true;
    }

    // A request is answered with the transfer queued for it.
    void StartOwnTransfer()
    {
        stage_ = Stage::Command;
        if (queued_.empty() || receivedType != kTransferRequest)
            return;
        stage_ = Stage::Replies;
        packet_ = 0;
        attempt_ = 0;
        SendPacket();
    }

    int BlockCount() const
    {
        const auto size = queued_.front().data.size();
        return size == 0 ? 1 : static_cast<int>((size + kMaxBlockData - 1) / kMaxBlockData);
    }

    void SendPacket()
    {
        const Outgoing& out = queued_.front();
        QByteArray wire;
        if (packet_ == 0) {
            const auto c =
                BuildCommandPacket(static_cast<std::uint8_t>(out.type), static_cast<std::uint32_t>(out.data.size()));
            wire = QByteArray(reinterpret_cast<const char*>(c.data()), kCommandPacketSize);
        } else {
            const QByteArray part = out.data.mid((packet_ - 1) * kMaxBlockData, kMaxBlockData);
            const auto b = BuildDataBlock(static_cast<std::uint8_t>(packet_ - 1),
                                          std::span(reinterpret_cast<const std::uint8_t*>(part.constData()),
                                                    static_cast<std::size_t>(part.size())));
            wire = QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
        }
        if (onSend)
            onSend(packet_, attempt_, wire);
        Deliver(wire);
    }

    void Answer(int code)
    {
        if (silent)
            return;
        const auto r = BuildReplyPacket(static_cast<std::uint8_t>(code));
        Deliver(QByteArray(reinterpret_cast<const char*>(r.data()), kReplyPacketSize));
    }

    void Deliver(const QByteArray& wire)
    {
        if (ring_ && !wire.isEmpty())
            ring_->WriteRing(reinterpret_cast<const std::uint8_t*>(wire.constData()), static_cast<int>(wire.size()));
    }

    ReceiveRing* ring_ = nullptr;
    QByteArray input_;
    Stage stage_ = Stage::Command;
    std::uint32_t remaining_ = 0;
    int block_ = 0;
    std::deque<Outgoing> queued_;
    int packet_ = 0;
    int attempt_ = 0;
};

// The transport contract over a LoopbackTerminal: a serial line at 115 200
// baud that is open once opened and never fails a write.
class LoopbackTransport final : public CradleTransport {
public:
    explicit LoopbackTransport(LoopbackTerminal& terminal) : terminal_(terminal) {}

    // A factory for CPdtLink that makes every transport on the one terminal.
    static TransportFactory On(LoopbackTerminal& terminal)
    {
        return [&terminal](const AppSettings&) { return std::make_unique<LoopbackTransport>(terminal); };
    }

    void SetPortSerial() override { tty_.modeWord = 0; }
    int SetPortUSB(UserPrompts*) override { return 0; }
    int OpenConnection() override { return open_ = true; }
    int CloseConnection() override
    {
        open_ = false;
        return 1;
    }
    QString OpenError() const override { return {}; }
    int IsConnectToUSB() const override { return 0; }
    bool IsOpen() const override { return open_; }
    TtyInfo& Settings() override { return tty_; }
    const TtyInfo& Settings() const override { return tty_; }
    QString DevicePath() const override { return QStringLiteral("loopback"); }
    void SetPortAccepted(int accepted) override { tty_.acceptedWord = accepted; }
    int PortAccepted() const override { return tty_.acceptedWord; }
    void AttachLink(ReceiveRing* ring) override { terminal_.Attach(ring); }
    void SetDeliveryMode(int) override {}
    LinkResult WriteBlock(const std::uint8_t* bytes, int count, UserPrompts&) override
    {
        terminal_.FromPc(bytes, count);
        return kLinkDone;
    }
    // Nothing waits in a loopback: every byte has already reached its side.
    void PurgePort() override {}

private:
    LoopbackTerminal& terminal_;
    TtyInfo tty_;
    bool open_ = false;
};

} // namespace quendrel::test
