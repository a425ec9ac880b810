// The values of the Terminal Status dialog.

#include "ops/project/TerminalStatus.h"
#include "project/TerminalFixture.h"
#include "res/MessageIds.h"

namespace quendrel {
namespace {

// Checks how the terminal's DiskInfo becomes the texts and numbers of the status dialog. The first
// test converts fixed values with StatusValuesFrom, and the second runs OnTerminalStatus over the
// fixture's session, before and after connecting.
TEST(TerminalStatusValues, VersionUsedSpaceAndUnformattedDisks)
{
    // Used space is total minus free: 900 - 300 = 600. The -1 marks disk D as unformatted, and its
    // total of 5000 is then not shown either.
    const auto v = StatusValuesFrom(DiskInfo{201, 900, 300, 5000, -1});
    EXPECT_EQ(v.versionText, QStringLiteral("2.01"));
    EXPECT_EQ(v.diskC.TotalText(), QStringLiteral("900"));
    EXPECT_EQ(v.diskC.UsedText(), QStringLiteral("600"));
    EXPECT_EQ(v.diskC.FreeText(), QStringLiteral("300"));
    EXPECT_FALSE(v.diskD.formatted);
    for (const QString& t : {v.diskD.TotalText(), v.diskD.UsedText(), v.diskD.FreeText()})
        EXPECT_EQ(t, QStringLiteral("UnFormat"));
    // The part after the point keeps two digits, so 200 gives "2.00".
    EXPECT_EQ(StatusValuesFrom(DiskInfo{200, 0, 0, 0, 0}).versionText, QStringLiteral("2.00"));
    EXPECT_EQ(StatusValuesFrom(DiskInfo{191, 0, 0, 0, 0}).versionText, QStringLiteral("1.91"));
}

class TerminalStatusCommand : public test::TerminalFixture {};

TEST_F(TerminalStatusCommand, AsksTheTerminalAndNeedsAnEarlierConnection)
{
    // Must run before SetUpTerminal, which connects and clears the recorded prompts.
    EXPECT_FALSE(OnTerminalStatus(session).has_value());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNotConnect});
    // The bare "Not Connect" says what to do about it.
    EXPECT_TRUE(prompts.MessageTexts().front().contains(QStringLiteral("No connection has been made yet")));

    sim::TerminalConfig config;
    config.firmwareLevel = 200;
    config.dFormatted = false;
    SetUpTerminal(config);
    const auto v = OnTerminalStatus(session);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->versionText, QStringLiteral("2.00"));
    EXPECT_TRUE(v->diskC.formatted);
    EXPECT_EQ(v->diskC.total, 2 * 1024 * 1024);
    // Only the sum is checked, so the test does not depend on how much the terminal's folder
    // holds.
    EXPECT_EQ(v->diskC.used + v->diskC.free, v->diskC.total);
    EXPECT_FALSE(v->diskD.formatted);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

} // namespace
} // namespace quendrel
