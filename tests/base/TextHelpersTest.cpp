// ExtractIniValue, the printf-style formatter and the string table lookup.

#include "base/IniValue.h"
#include "base/PrintfFormat.h"
#include "res/MessageIds.h"
#include "res/Strings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quendrel;

TEST(ExtractIniValue, Cases)
{
    struct Case {
        const char* marker;
        QByteArray text;
        const char* expected;
    };
    // The value runs from the first exact match of the marker to the next CR LF, or to the end of
    // the text. A lone LF stays inside the value, and a blank before "=" means the marker does not
    // match. An absent marker and an empty value both give an empty result.
    const Case cases[] = {
        {"[Praxton]=", "[Praxton]=C:\\Work\\demo.ini\r\n", "C:\\Work\\demo.ini"},
        {"[Praxton]=", "a\r\n[Praxton]=first\r\n[Praxton]=second\r\n", "first"},
        {"[Praxton]=", "[Praxton]=no line end", "no line end"},
        {"[Praxton]=", "[Praxton]=lone\nLF\r\n", "lone\nLF"},
        {"[Praxton]=", "[Praxton] = spaced\r\n", ""},
        {"[Praxton]=", "nothing here", ""},
        {"[Praxton]=", "[Praxton]=\r\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractIniValue(c.marker, c.text), QByteArray(c.expected)) << c.text.constData();
}

TEST(PrintfFormat, ConversionsOfTheStringTable)
{
    EXPECT_EQ(FormatText(QStringLiteral("Com%d,%ld,N,%d,%d"), {3, 9600L, 7, 2}), QStringLiteral("Com3,9600,N,7,2"));
    // The precision cuts each text: eight letters of ABCDEFGHIJ and three of TXTX give an 8.3 file
    // name.
    EXPECT_EQ(FormatText(QStringLiteral("%.8s.%.3s"), {"ABCDEFGHIJ", "TXTX"}), QStringLiteral("ABCDEFGH.TXT"));
    EXPECT_EQ(FormatText(QStringLiteral("%.2f"), {2.01}), QStringLiteral("2.01"));
    EXPECT_EQ(FormatText(QStringLiteral("Cradle F/W Version  %.1f "), {1.5}),
              QStringLiteral("Cradle F/W Version  1.5 "));
    EXPECT_EQ(FormatText(QStringLiteral("<CE-%u>"), {5u}), QStringLiteral("<CE-5>"));
    EXPECT_EQ(FormatText(QStringLiteral("100%% of %s"), {"it"}), QStringLiteral("100% of it"));
    EXPECT_EQ(FormatText(QStringLiteral("%08X"), {0x12340000}), QStringLiteral("12340000"));
    // A user's text is an argument, never a format.
    EXPECT_EQ(FormatText(QStringLiteral("Copy %s OK"), {"100%s.dat"}), QStringLiteral("Copy 100%s.dat OK"));
    // A conversion with no argument left stays in the text as written.
    EXPECT_EQ(FormatText(QStringLiteral("missing %s"), {}), QStringLiteral("missing %s"));
}

// The width 4294967296 is 2 to the power of 32, and the result is held to 256 characters. A huge
// precision is harmless to a short text, as it only sets a maximum. In the last case the minus
// wins over the zero: "ab" is padded on the right with three blanks to width 5.
TEST(PrintfFormat, HugeWidthsFromALanguageFileAreBounded)
{
    // Found by fuzzing: a width like this asked the formatter for 4 GiB.
    EXPECT_EQ(FormatText(QStringLiteral("%4294967296d"), {7}).size(), 256);
    EXPECT_EQ(FormatText(QStringLiteral("%.99999999s"), {"abc"}), QStringLiteral("abc"));
    EXPECT_EQ(FormatText(QStringLiteral("%05d"), {42}), QStringLiteral("00042"));
    // Also found by fuzzing: repeated flags after a minus once looped for ever.
    EXPECT_EQ(FormatText(QStringLiteral("[%-0-5s]"), {"ab"}), QStringLiteral("[ab   ]"));
}

TEST(StringTable, EnglishTextsAreVerbatim)
{
    // Texts are compared letter by letter, spelling included, so an edit to the table must be made
    // here too.
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Connnet Fail..."));
    EXPECT_EQ(Str(msg::kFileNameTooLong),
              QStringLiteral("File Name is too long.\r\n File name must less than 8 characters"));
    EXPECT_EQ(StrF(msg::kPassing, {"demo.tzp"}), QStringLiteral("Passing demo.tzp ......"));
    // An id without a text gives "#" and its number.
    EXPECT_EQ(Str(1), QStringLiteral("#1"));
    // The prompt keeps the message id beside the finished text, so callers can tell messages apart
    // without comparing wording.
    const Prompt p = MsgF(msg::kCopyFail, {"a.dat"}, MessageIcon::Exclamation);
    EXPECT_EQ(p.id, msg::kCopyFail);
    EXPECT_EQ(p.text, QStringLiteral("Copy a.dat Fail!!"));
}
