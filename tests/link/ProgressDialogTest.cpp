// The progress dialog's titles, arithmetic and self-closing format wait.

#include "link/ProgressDialog.h"
#include "base/Clock.h"
#include "base/Platform.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace quendrel;
using Kind = test::ScriptedPrompts::Kind;

TEST(ProgressDialog, TitlesAndLabelsByKind)
{
    test::ScriptedPrompts prompts;
    ManualClock clock;
    struct Case {
        int kind;
        QString name;
        QString shown;
    };
    // A download names its PC file in this platform's form; an upload keeps
    // the terminal's backslash.
    const QString sep = platform::PathSeparator();
    // The title keeps only the last part of the path behind "...". Kind 0 finds that part after
    // either slash: "/work/demo.tzp" and "C:\work\demo.tzp" both end as "demo.tzp". Kinds 2 and 3
    // have no name to show.
    const Case cases[] = {{0, "/work/demo.tzp", "Download....|..." + sep + "demo.tzp"},
                          {0, "C:\\work\\demo.tzp", "Download....|..." + sep + "demo.tzp"},
                          {1, "d:\\data\\demo.txt", "UpLoad....|...\\demo.txt"},
                          {2, "", "Format....|"},
                          {3, "", "File Defra.....|"}};
    for (const auto& c : cases) {
        // The recorder serves all cases, so without this the second case would count two show
        // events instead of one.
        prompts.Clear();
        CProgressDlg dlg(prompts, clock, c.kind, 0, 100, c.name);
        dlg.Open();
        const auto shown = prompts.EventsOf(Kind::ProgressShow);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.shown) << c.name.toStdString();
        EXPECT_EQ(prompts.ProgressPositions(), std::vector<int>{0});
    }
}

TEST(ProgressDialog, PositionArithmetic)
{
    // The result is cut, not rounded up or down to the nearest: 512 of 1000 is 51.2 and gives 51.
    EXPECT_EQ(CProgressDlg::PercentOf(512, 0, 1000), 51);
    EXPECT_EQ(CProgressDlg::PercentOf(0, 0, 1000), 0);
    EXPECT_EQ(CProgressDlg::PercentOf(1000, 0, 1000), 100);
    // Nothing to divide by: 0 before anything moved, 100 afterwards.
    EXPECT_EQ(CProgressDlg::PercentOf(0, 0, 0), 0);
    // The range from 7 to 7 is empty, and the position 5 is not zero, so the answer is 100
    // although 5 lies below the start.
    EXPECT_EQ(CProgressDlg::PercentOf(5, 7, 7), 100);
}

TEST(ProgressDialog, FormatWaitClosesItselfAfterTwelveSeconds)
{
    test::ScriptedPrompts prompts;
    ManualClock clock(1'000'000);
    CProgressDlg dlg(prompts, clock, CProgressDlg::kFormatWait, 0, 10, {});
    dlg.StartFormatWait();
    dlg.Open();
    prompts.RunFormatWait(dlg);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_GE(clock.Now() - 1'000'000, 12);
    EXPECT_LE(clock.Now() - 1'000'000, 13);
    const auto positions = prompts.ProgressPositions();
    ASSERT_FALSE(positions.empty());
    // Progress is counted in twelfths of the wait: 11 * 100 / 12 is 1100 / 12, cut to 91. The last
    // position reported is that of the eleventh second, and 100 is not shown before the dialog
    // closes.
    EXPECT_EQ(positions.back(), 11 * 100 / 12);
    EXPECT_EQ(prompts.EventsOf(Kind::ProgressClose).size(), 1u);
}
