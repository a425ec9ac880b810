// The Daemon Setup dialog as the user meets it: what it opens with, which
// controls the mode and the file boxes enable, the folder picker behind "....",
// the folder test of OK; and, from the window's menu, what OK and Cancel do to
// the daemon's settings and its interval count, also while a pass holds the
// session.

#include "AccessibleControls.h"
#include "DialogRobot.h"
#include "GuiFixture.h"

#include "base/Clock.h"
#include "gui/CommandIds.h"
#include "gui/dialogs/DaemonSetupDialog.h"
#include "ops/daemon/CollectionDaemon.h"
#include "res/MessageIds.h"
#include "support/FolderPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <future>

namespace quendrel::test {
namespace {

using gui::DaemonSetupDialog;

class DaemonSetupDialogTest : public ::testing::Test {
protected:
    DaemonSettings Stored() const
    {
        DaemonSettings d;
        d.savePath = dir.path();
        d.fileEnabled[0] = 1;
        d.fileName[0] = QStringLiteral("C:\\DATA\\SCAN.TXT");
        return d;
    }
    std::unique_ptr<DaemonSetupDialog> Open(const DaemonSettings& d)
    {
        auto dialog = std::make_unique<DaemonSetupDialog>(d, clock.Now(), companion, prompts);
        dialog->show();
        return dialog;
    }
    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4)); }

    QTemporaryDir dir;
    QString companion = QStringLiteral("/opt/praxton/");
    FolderPrompts prompts;
    ManualClock clock;
};

TEST_F(DaemonSetupDialogTest, AnIntervalTheListLacksOpensAs10SecAndOkStores10)
{
    DaemonSettings d = Stored();
    d.intervalSeconds = 45;
    auto dialog = Open(d);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Daemon Setup"));
    QStringList items;
    for (int i = 0; i < dialog->IntervalList()->count(); ++i)
        items << dialog->IntervalList()->itemText(i);
    EXPECT_EQ(items, (QStringList{"10 sec.", "20 sec.", "30 sec.", "1 min.", "2 min.", "3 min."}));
    EXPECT_EQ(dialog->IntervalList()->currentText(), QStringLiteral("10 sec."));
    EXPECT_EQ(dialog->SavePathField()->text(), dir.path());
    EXPECT_EQ(dialog->FileNameField(0)->text(), QStringLiteral("C:\\DATA\\SCAN.TXT"));

    Click(dialog->OkButton());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.MessageIds().empty());
    DaemonSettings expected = Stored();
    expected.fixTime.fill(clock.Now());
    EXPECT_EQ(dialog->AcceptedSettings(), expected);
    // The folder test left nothing behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(DaemonSetupDialogTest, EveryControlIsFoundByItsCaption)
{
    auto dialog = Open(Stored());
    QStringList names = ExpectEveryControlAccessible(*dialog);
    names.sort();
    QStringList expected{"Save Path", "....", "Detecting", "per interval time", "When", "OK", "Cancel"};
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("File %1").arg(n) << QStringLiteral("File %1").arg(n);
    for (const char* t : {"First", "Second", "Third"})
        expected << t << t;
    expected.sort();
    EXPECT_EQ(names, expected);
    QStringList groups;
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
        groups << g->title();
    EXPECT_EQ(groups, (QStringList{"Terminal File", "Daemon Time"}));

    // Tab walks the form from the top: the save path, "....", the files, the
    // times, and OK and Cancel last.
    const QList<QWidget*> expectedOrder{dialog->SavePathField(),  dialog->BrowseButton(),    dialog->FileBox(0),
                                        dialog->FileNameField(9), dialog->DetectingButton(), dialog->FixTimePicker(2),
                                        dialog->OkButton(),       dialog->CancelButton()};
    // The chain is a ring through the window: it starts after the window itself.
    QList<QWidget*> chain;
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog.get(); w = w->nextInFocusChain()) {
        if (expectedOrder.contains(w))
            chain << w;
    }
    EXPECT_EQ(chain, expectedOrder);
}

TEST_F(DaemonSetupDialogTest, TheModeEnablesItsControlsAndEachFileBoxItsEdit)
{
    auto dialog = Open(Stored());
    auto fixTimesEnabled = [&dialog](bool on) {
        for (int i = 0; i < DaemonSetupDialog::kFixTimeCount; ++i) {
            EXPECT_EQ(dialog->FixTimeBox(i)->isEnabled(), on) << i;
            EXPECT_EQ(dialog->FixTimePicker(i)->isEnabled(), on) << i;
        }
    };
    // "Detecting": the list only; "First" cannot be ticked.
    EXPECT_TRUE(dialog->DetectingButton()->isChecked());
    EXPECT_TRUE(dialog->IntervalList()->isEnabled());
    fixTimesEnabled(false);
    Click(dialog->FixTimeBox(0));
    EXPECT_FALSE(dialog->FixTimeBox(0)->isChecked());

    Click(dialog->WhenButton());
    EXPECT_FALSE(dialog->IntervalList()->isEnabled());
    fixTimesEnabled(true);
    // A fixed time's box does not switch its picker.
    Click(dialog->FixTimeBox(0));
    EXPECT_TRUE(dialog->FixTimeBox(0)->isChecked());
    Click(dialog->FixTimeBox(0));
    EXPECT_FALSE(dialog->FixTimeBox(0)->isChecked());
    EXPECT_TRUE(dialog->FixTimePicker(0)->isEnabled());
    Click(dialog->FixTimeBox(2));

    Click(dialog->DetectingButton());
    fixTimesEnabled(false);
    EXPECT_TRUE(dialog->IntervalList()->isEnabled());

    // Only File 1 was enabled; the box switches its edit.
    for (int n = 0; n < DaemonSetupDialog::kFileCount; ++n)
        EXPECT_EQ(dialog->FileNameField(n)->isEnabled(), n == 0) << n;
    Click(dialog->FileBox(4));
    EXPECT_TRUE(dialog->FileNameField(4)->isEnabled());
    QTest::keyClicks(dialog->FileNameField(4), QStringLiteral("D:\\LOG.TXT"));
    Click(dialog->FileBox(0));
    EXPECT_FALSE(dialog->FileNameField(0)->isEnabled());

    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const DaemonSettings& v = dialog->AcceptedSettings();
    EXPECT_EQ(v.scheduleMode, 0);
    EXPECT_EQ(v.fixTimeEnabled, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(v.fileEnabled[0], 0);
    EXPECT_EQ(v.fileName[0], QStringLiteral("C:\\DATA\\SCAN.TXT")); // kept, only switched off
    EXPECT_EQ(v.fileEnabled[4], 1);
    EXPECT_EQ(v.fileName[4], QStringLiteral("D:\\LOG.TXT"));
}

TEST_F(DaemonSetupDialogTest, OkWithoutAFolderToWriteInShows61284AndKeepsTheDialog)
{
    for (const QString& path : {QString(), dir.filePath(QStringLiteral("missing"))}) {
        prompts.Clear();
        auto dialog = Open(Stored());
        dialog->SavePathField()->setText(path);
        dialog->IntervalList()->setCurrentIndex(3);
        dialog->OkButton()->setFocus();
        Click(dialog->OkButton());
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFolderNotExist}) << path.toStdString();
        EXPECT_TRUE(prompts.MessageTexts().value(0).startsWith(
            QStringLiteral("This folder is not exist, please input correct direction.\r\n")));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->focusWidget(), dialog->SavePathField());
        EXPECT_EQ(dialog->AcceptedSettings(), Stored()); // nothing written back
        EXPECT_FALSE(QFileInfo::exists(path));

        // Corrected in place, the same OK goes through with what was chosen before.
        dialog->SavePathField()->setText(dir.path());
        Click(dialog->OkButton());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->AcceptedSettings().intervalSeconds, 60);
    }
}

TEST_F(DaemonSetupDialogTest, AFolderTypedRelativeIsKeptAsTheFolderItNamesNow)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("collect")));
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto dialog = Open(Stored());
    dialog->SavePathField()->setText(QStringLiteral("collect"));
    Click(dialog->OkButton());
    QDir::setCurrent(before);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->AcceptedSettings().savePath, QDir(dir.path()).absoluteFilePath(QStringLiteral("collect")));
}

TEST_F(DaemonSetupDialogTest, FixedTimesNeverSetStartAtNowAndThePickerKeepsTheDate)
{
    DaemonSettings d = Stored();
    d.scheduleMode = 1;
    // The third was set on another day; the first two never.
    const QDateTime earlier(QDate(2026, 3, 4), QTime(8, 30, 0));
    d.fixTime[2] = earlier.toSecsSinceEpoch();
    auto dialog = Open(d);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(clock.Now());
    EXPECT_EQ(dialog->FixTimePicker(0)->time(), now.time());
    EXPECT_EQ(dialog->FixTimePicker(1)->time(), now.time());
    EXPECT_EQ(dialog->FixTimePicker(2)->time(), QTime(8, 30, 0));
    EXPECT_EQ(dialog->FixTimePicker(0)->displayFormat(), QStringLiteral("HH:mm:ss"));

    dialog->FixTimePicker(1)->setTime(QTime(14, 0, 0));
    dialog->FixTimePicker(2)->setTime(QTime(9, 15, 30));
    Click(dialog->OkButton());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const auto& t = dialog->AcceptedSettings().fixTime;
    EXPECT_EQ(t[0], clock.Now());
    EXPECT_EQ(t[1], QDateTime(now.date(), QTime(14, 0, 0)).toSecsSinceEpoch());
    EXPECT_EQ(t[2], QDateTime(earlier.date(), QTime(9, 15, 30)).toSecsSinceEpoch());
}

TEST_F(DaemonSetupDialogTest, TheFolderPickerStartsAtTheSavePathOrTheCompanionsFolder)
{
    DaemonSettings d = Stored();
    d.savePath.clear();
    auto dialog = Open(d);
    const QString chosen = dir.filePath(QStringLiteral("collect"));
    prompts.folderChoices = {chosen, std::nullopt};
    Click(dialog->BrowseButton());
    EXPECT_EQ(dialog->SavePathField()->text(), chosen);
    // A cancelled choice changes nothing.
    Click(dialog->BrowseButton());
    EXPECT_EQ(dialog->SavePathField()->text(), chosen);
    EXPECT_EQ(prompts.startFolders, (QStringList{companion, chosen}));
    // The picker gave a folder that is not there (yet): OK still tests it.
    Click(dialog->OkButton());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFolderNotExist});
}

// The dialog from the window's menu.
class DaemonSetupCommandTest : public GuiFixture {
protected:
    gui::MainFrame& Frame()
    {
        clock_ = &clock;
        gui::MainFrame& frame = MakeFrame();
        settings_.daemon.savePath = dir_.path();
        settings_.daemon.intervalSeconds = 30;
        frame.Runner().WhileIdle([&frame] { frame.Daemon().lastFetchTime = 1234; });
        frame.show();
        return frame;
    }
    // Opens Setup from the menu; act runs on the open dialog.
    void RunSetup(gui::MainFrame& frame, std::function<void(DaemonSetupDialog&)> act)
    {
        bool acted = false;
        OnDialog<DaemonSetupDialog>([&](DaemonSetupDialog& d) {
            acted = true;
            act(d);
        });
        frame.Execute(gui::kCmdDaemonSetup);
        EXPECT_TRUE(acted);
    }
    static void ChooseOneMinute(DaemonSetupDialog& d)
    {
        d.IntervalList()->setCurrentIndex(3);
        d.FileBox(2)->click();
        d.FileNameField(2)->setText(QStringLiteral("C:\\DATA\\NEW.TXT"));
    }

    ManualClock clock;
};

TEST_F(DaemonSetupCommandTest, CancelKeepsTheSettingsAndTheIntervalCount)
{
    gui::MainFrame& frame = Frame();
    ASSERT_TRUE(frame.Action(gui::kCmdDaemonSetup)->isEnabled());
    const DaemonSettings before = settings_.daemon;
    RunSetup(frame, [](DaemonSetupDialog& d) {
        ChooseOneMinute(d);
        d.CancelButton()->click();
    });
    EXPECT_EQ(settings_.daemon, before);
    EXPECT_EQ(frame.Daemon().lastFetchTime, 1234);
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(DaemonSetupCommandTest, OkMakesTheValuesTheSettingsAndRestartsTheIntervalCount)
{
    gui::MainFrame& frame = Frame();
    clock.Advance(5000);
    RunSetup(frame, [](DaemonSetupDialog& d) {
        ChooseOneMinute(d);
        d.OkButton()->click();
    });
    EXPECT_EQ(settings_.daemon.intervalSeconds, 60);
    EXPECT_EQ(settings_.daemon.fileEnabled[2], 1);
    EXPECT_EQ(settings_.daemon.fileName[2], QStringLiteral("C:\\DATA\\NEW.TXT"));
    EXPECT_EQ(frame.Daemon().lastFetchTime, clock.Now());
    // No connection was made for it.
    EXPECT_FALSE(frame.Core().link);
}

TEST_F(DaemonSetupCommandTest, OkWhileAPassHoldsTheSessionTakesEffectWhenItEnds)
{
    gui::MainFrame& frame = Frame();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const DaemonSettings before = settings_.daemon;
    RunSetup(frame, [&](DaemonSetupDialog& d) {
        ChooseOneMinute(d);
        // Work begins on the session while the dialog is open, as a daemon pass would.
        ASSERT_TRUE(frame.Runner().Start(QStringLiteral("pass"), [released](LinkSession&) { released.wait(); }));
        d.OkButton()->click();
    });
    // The session still reads the old values, and Setup waits for its end too.
    EXPECT_EQ(settings_.daemon, before);
    EXPECT_EQ(frame.Daemon().lastFetchTime, 1234);
    EXPECT_FALSE(frame.Action(gui::kCmdDaemonSetup)->isEnabled());

    clock.Advance(3000);
    release.set_value();
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(RunUntil([&] { return settings_.daemon.intervalSeconds == 60; }, 5000));
    EXPECT_EQ(settings_.daemon.fileName[2], QStringLiteral("C:\\DATA\\NEW.TXT"));
    EXPECT_EQ(frame.Daemon().lastFetchTime, clock.Now());
    EXPECT_TRUE(frame.Action(gui::kCmdDaemonSetup)->isEnabled());
}

} // namespace
} // namespace quendrel::test
