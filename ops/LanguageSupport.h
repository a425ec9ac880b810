#pragma once
// Tool > Language Support: sends a font or language file ("@oemb-*.sft") from
// the PC to the terminal's folder d:\fonts, in the form the terminal's firmware
// understands, and tells the user how it went.

#include <QString>

namespace quendrel {

class LinkSession;

class LanguageSupport {
public:
    explicit LanguageSupport(LinkSession& session) : session_(session) {}

    // The whole command. Returns the transfer's result, or -1 when it ended
    // before anything was sent (no file chosen, no connection, the user said No).
    int Run();

    // The message for a result and the PC file: 1 "Copy %s OK", 4, 5, 11, 13 the
    // disk D: messages, anything else "Copy %s Fail!!".
    static int MessageIdFor(int result);
    // The terminal path of the path form: "d:\fonts\" and the file's name.
    static QString TerminalPathFor(const QString& pcPath);

    static constexpr const char* kTerminalFolder = "d:\\fonts";

private:
    LinkSession& session_;
};

} // namespace quendrel
