#pragma once
// The words for what went wrong on the link, for the cause a failed operation
// shows after its own message: what a reply code of the terminal means, what a
// transfer of the terminal carried.

#include <QString>

namespace quendrel {

// "reply 10: the terminal refused the request", and the like.
QString ReplyMeaning(int code);

// "a file", "a listing", "a request result" or "a transfer of type N".
QString TransferTypeText(int type);

// A terminal that gave no reply within the link's time-outs and retries.
QString NoAnswerCause();

// The user pressed Cancel (or chose to stop at once on exit).
QString CancelledCause();

// A terminal that asks for the flash writer again after every file it got.
QString FlashWriterNotKeptCause();

} // namespace quendrel
