// The front's own parts: the link's pieces put together, and what the front
// hands out of them.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "link/CradlePort.h"
#include "link/LinkChannel.h"
#include "link/ReceiveEngine.h"
#include "link/SendEngine.h"
#include "link/TransferSource.h"

namespace quendrel {

CPdtLink::CPdtLink(AppContext& context, TransportFactory makeTransport)
    : channel_(std::make_unique<LinkChannel>(context, makeTransport ? std::move(makeTransport)
                                                                    : TransportFactory(CCradlePort::Make))),
      sender_(std::make_unique<SendEngine>(*channel_)), receiver_(std::make_unique<ReceiveEngine>(*channel_))
{
}

// The engines go first, then the channel stops the transport's reader thread
// before its ring goes.
CPdtLink::~CPdtLink() = default;

TransferResult CPdtLink::SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress,
                                      const QString& progressLabel)
{
    MemorySource source(data);
    return sender_->Transfer(type, length, source, showProgress, progressLabel);
}

TransferResult CPdtLink::SendTransfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                                      const QString& progressLabel)
{
    return sender_->Transfer(type, length, source, showProgress, progressLabel);
}

int CPdtLink::ReceiveTransfer(bool showProgress, const ReceiveInto& into)
{
    return receiver_->Transfer(showProgress, into);
}

void CPdtLink::SetPacketTrace(PacketTrace* trace)
{
    channel_->SetPacketTrace(trace);
}

const QString& CPdtLink::FlashWriterPath() const
{
    return channel_->flashWriterPath;
}

void CPdtLink::SetFlashWriterPath(const QString& path)
{
    channel_->flashWriterPath = path;
}

const QString& CPdtLink::FailureCause() const
{
    return channel_->FailureCause();
}

void CPdtLink::ClearFailureCause()
{
    channel_->ClearFailureCause();
}

void CPdtLink::NoteFailure(const QString& cause)
{
    channel_->NoteFailure(cause);
}

void CPdtLink::AbortExchange()
{
    channel_->RequestAbort();
}

CradleTransport* CPdtLink::Transport() const
{
    return channel_->Transport();
}

AppContext& CPdtLink::Context() const
{
    return channel_->Context();
}

ReceiveRing& CPdtLink::Ring()
{
    return channel_->Ring();
}

int CPdtLink::TimeUnit() const
{
    return channel_->Timing().TimeUnit();
}

int CPdtLink::RetryCount() const
{
    return channel_->Timing().Retries();
}

const QByteArray& CPdtLink::ReplyData() const
{
    return receiver_->ReplyData();
}

int CPdtLink::ReplyRecords() const
{
    return receiver_->ReplyRecords();
}

const FirmwareNumbers& CPdtLink::LastFirmwareNumbers() const
{
    return channel_->firmware;
}

} // namespace quendrel
