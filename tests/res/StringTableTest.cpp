// The English string table and the command prompts built from it.

#include "res/MessageIds.h"
#include "res/Strings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quendrel;

// Sorted order alone would accept equal neighbours, so the set of ids is compared by size as well:
// 100, 100, 101 is sorted, but its set holds two ids instead of three.
TEST(EnglishStringTable, IdsAreAscendingUniqueAndInRange)
{
    const std::vector<int>& ids = StringIds();
    // A fatal check, so that front() and back() below are not called on an empty list.
    ASSERT_EQ(ids.size(), 109u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids.front(), 100);
    EXPECT_EQ(ids.back(), msg::kNoCradle);
    // An id listed here must have a text, because an empty text is how EnglishText reports an id
    // that the table lacks.
    for (int id : ids)
        EXPECT_FALSE(EnglishText(id).isEmpty()) << id;
}

// Texts must match byte for byte, with their misspellings, double spaces and line breaks; tidying
// a text in the table breaks this test.
TEST(EnglishStringTable, TrickyTextsAreVerbatim)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {128, "Quendrel"},
        {57344, "Quendrel"},
        {57345, "Ready"},
        {msg::kConnectFail, "Connnet Fail..."},
        {msg::kNoCradle, "Ternimal don't connect to Cradle."},
        {msg::kFlashQuestion, "Press \"OK\" to Update Firmware.\r\nWatch out your Terminal LCD.\r\n"
                              "Terminal will shut down while update Complete."},
        {msg::kUpdateQuestion, "Update New Firmware will destroy Disk C & D. \r\nAre you sure to upgrade firmware."},
        {msg::kFileNameTooLong, "File Name is too long.\r\n File name must less than 8 characters"},
        {msg::kDateTimePattern, "%d/%02d/%02d ,%02d:%02d:%02d"},
        {msg::kFetchFailed, "At the clock %s,upload file:%s fail."},
        {msg::kFetchComplete, "At the clock %s,upload file: %s complete."},
        {msg::kNoDevice,
         "No device,Please make sure the USB device is ready ,and check the switch1 on and plus the USB cable "
         "and power."},
        {32781, "Firmware download\nUpgrate new Firmware"},
        {32789, "Delecte the selected file."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnglishText(c.id), QString::fromUtf8(c.text)) << c.id;
}

TEST(EnglishStringTable, IdsWithoutAKnownTextAreAbsent)
{
    // No text is known for these, so the table has no entry and a lookup shows the id.
    for (int id : {61226, 61249, 61285, 32794, 57600}) {
        EXPECT_TRUE(EnglishText(id).isEmpty()) << id;
        // EnglishText stays empty while Str falls back to the number, so 57600 shows as "#57600".
        EXPECT_EQ(Str(id), QStringLiteral("#%1").arg(id));
    }
}

TEST(CommandPrompts, PromptBeforeTheBreakTooltipAfterIt)
{
    struct Case {
        int id;
        const char* prompt;
        const char* tooltip;
    };
    // The first four texts have a line break and the last two have none. Id 32781 holds "Firmware
    // download\nUpgrate new Firmware" and is cut at the break.
    const Case cases[] = {
        {32770, "Receive data file from Terminal", "Receive"},
        {32776, "Add a new project", "Add"},
        {32781, "Firmware download", "Upgrate new Firmware"},
        {57664, "Display program information, version number and copyright", "About"},
        {32771, "Change to Project Mode", ""},
        {57601, "Add an existing project to transmiss.", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandPrompt(c.id), QString::fromUtf8(c.prompt)) << c.id;
        // Without a break the whole text is the prompt and the tooltip is empty. QString treats
        // null and empty as equal, so either one passes.
        EXPECT_EQ(CommandTooltip(c.id), QString::fromUtf8(c.tooltip)) << c.id;
    }
}
