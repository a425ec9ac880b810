// Names from the terminal's listings are outside input: only plain file names
// may become part of a PC path.

#include "ops/transfer/TerminalNames.h"

#include <gtest/gtest.h>

namespace quendrel {
namespace {

TEST(TerminalNames, PlainNamesJoinTheFolder)
{
    EXPECT_EQ(PcPathInFolder(QStringLiteral("/srv/in"), QStringLiteral("SALES.TXT")),
              std::optional<QString>(QStringLiteral("/srv/in/SALES.TXT")));
    // Trailing separators are dropped, as the Receive dialog does with backslashes.
    EXPECT_EQ(PcPathInFolder(QStringLiteral("/srv/in//"), QStringLiteral("INV.")),
              std::optional<QString>(QStringLiteral("/srv/in/INV.")));
    EXPECT_EQ(PcPathInFolder(QStringLiteral("/"), QStringLiteral("A.TXT")),
              std::optional<QString>(QStringLiteral("/A.TXT")));
    // Three dots are an ordinary name on this file system.
    EXPECT_TRUE(PcPathInFolder(QStringLiteral("/srv"), QStringLiteral("...")).has_value());
}

TEST(TerminalNames, NamesThatWouldLeaveTheFolderAreRefused)
{
    const char* hostile[] = {"",
                             ".",
                             "..",
                             "../x.txt",
                             "..\\x.txt",
                             "a/b.txt",
                             "a\\b.txt",
                             "/etc/passwd",
                             "C:x.txt",
                             "a\nb.txt",
                             "a\x1b[2J.txt",
                             "a\x7f.txt",
                             "a\x9b"
                             "2J.txt"};
    for (const char* name : hostile) {
        QString reason;
        EXPECT_FALSE(PcPathInFolder(QStringLiteral("/srv/in"), QString::fromLatin1(name), &reason).has_value()) << name;
        EXPECT_TRUE(reason.contains(QLatin1String("nothing was written"))) << name;
        // The refusal never prints a control character of the name.
        for (const QChar c : reason)
            EXPECT_GE(c.unicode(), 0x20) << name;
    }
}

TEST(TerminalNames, ControlCharactersAreShownVisibly)
{
    // C0, DEL and C1 (U+009B is a console's one-byte CSI) all become \xNN.
    EXPECT_EQ(VisibleText(QString::fromLatin1("\x1b]0;PWN\x07.\x9b"
                                              "2J\x7f")),
              QStringLiteral("\\x1b]0;PWN\\x07.\\x9b2J\\x7f"));
    // Letters beyond ASCII stay as they are.
    EXPECT_EQ(VisibleText(QString::fromLatin1("CAF\xc9.TXT")), QString::fromLatin1("CAF\xc9.TXT"));
    // The program's own line breaks stay only when asked to; a lone CR never does.
    EXPECT_EQ(VisibleText(QStringLiteral("a\r\nb\nc\rd"), true), QStringLiteral("a\r\nb\nc\\x0dd"));
    EXPECT_EQ(VisibleText(QStringLiteral("a\nb")), QStringLiteral("a\\x0ab"));
}

TEST(TerminalNames, TheFileNamePartOfATerminalPathFollowsTheLastBackslash)
{
    EXPECT_EQ(TerminalFileNamePart(QStringLiteral("C:\\DATA\\A.TXT")), QStringLiteral("A.TXT"));
    EXPECT_EQ(TerminalFileNamePart(QStringLiteral("A.TXT")), QStringLiteral("A.TXT"));
    // A slash is no separator on the terminal: the name keeps it, and is refused later.
    EXPECT_EQ(TerminalFileNamePart(QStringLiteral("C:\\DATA\\../X")), QStringLiteral("../X"));
}

} // namespace
} // namespace quendrel
