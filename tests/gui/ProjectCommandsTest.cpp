// Project mode's terminal work from the window, against the simulated
// terminal: Send from the button, Receive with its dialog from the menu, the
// toolbar and the button, and Status with its dialog.

#include "DialogRobot.h"
#include "GuiFixture.h"

#include "gui/CommandIds.h"
#include "gui/dialogs/DataReceiveDialog.h"
#include "gui/dialogs/TerminalStatusDialog.h"
#include "gui/project/ProjectView.h"
#include "gui/remote/TerminalTreeView.h"
#include "link/PacketTrace.h"
#include "link/PdtLink.h"
#include "link/TtyInfo.h"
#include "ops/project/DataReceiver.h"
#include "res/MessageIds.h"
#include "support/SimTerminalFiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace quendrel::test {
namespace {

using gui::DataReceiveDialog;
using gui::ProjectView;
using gui::TerminalStatusDialog;

// Clicks the project pane's buttons or executes menu commands, then checks what reached the
// simulated terminal, the PC folder, the settings and the scripted prompts. The work is a job on
// the window's runner, so a test starts it and polls with RunUntil until a message or a captured
// value shows the outcome and the runner is idle. Dialogs are answered by handlers registered
// before the command that opens them. A frame must exist before the helpers are used, and tests
// that need an open link call Connect() after StartTerminal(). scripted_ gathers messages and
// prompts until it is cleared, so counts and exact lists depend on where that happens.
class ProjectCommandsTest : public GuiFixture {
protected:
    ProjectView& View() { return *frame_->ProjectPane(); }
    // A project naming a program and, optionally, DataFile1.
    QString WriteProject(const QString& program, const QString& dataFile = {})
    {
        const QDir dir(dir_.filePath(QStringLiteral("pc")));
        // The project refers to its files by the path WritePcFile returns. Each file's content
        // holds its own name, so no two files are alike.
        QByteArray text = "Program=" + WritePcFile(dir, program, "program " + program.toLatin1()).toLocal8Bit();
        if (!dataFile.isEmpty())
            text += "\r\nDataFile1=" + WritePcFile(dir, dataFile, "data " + dataFile.toLatin1()).toLocal8Bit();
        // The project file is named after the program, ALPHA.TZP giving ALPHA.TZP.ini, so projects
        // with different programs can lie side by side in one folder.
        return WritePcFile(dir, program + QStringLiteral(".ini"), text + "\r\n");
    }
    // Connects through the window's runner, as Setup does, and forgets the dialogue so far.
    void Connect()
    {
        bool done = false;
        // Start returns before the job is finished; the last callback sets the flag that the loop
        // below waits for.
        frame_->Runner().Start(
            QString(), [](LinkSession& s) { s.ConnectLink(0); }, [&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        // The flag only says that the job's callback ran; the link itself shows that there is a
        // connection to work with.
        ASSERT_TRUE(frame_->Core().link);
        // Tests compare whole message lists and count dialogs after this, so what happened up to
        // the connection must not be in them.
        scripted_.Clear();
    }
    bool WaitFor(int messageId)
    {
        // A message can be shown while its job is still running. Waiting for the idle runner as
        // well lets the caller read the session's state without racing the job.
        return RunUntil([&] { return scripted_.Saw(messageId) && !frame_->Runner().Busy(); });
    }
};

TEST_F(ProjectCommandsTest, SendPutsTwoProjectsOnTheLineInSlotOrder)
{
    MakeFrame();
    StartTerminal();
    PacketTrace trace(nullptr);
    // The trace has to be in place before the send, since the order of the files is read from it
    // afterwards.
    frame_->Core().packetTrace = &trace;
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("ALPHA.TZP"), QStringLiteral("ALPHA1.TXT"))));
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("BRAVO.TZP"))));
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("OMEGA.TZP"))));
    // The second goes: the third moves into its slot and is sent second.
    View().Tree()->setCurrentItem(View().Tree()->topLevelItem(1));
    View().Button(ProjectView::kRemoveButton)->click();

    // While the send runs its button is disabled.
    int disabledWhileBusy = -1;
    // The button is sampled at the moment the runner turns busy. The value stays -1 if that signal
    // never comes, so a missing signal fails the check below just as an enabled button (0) does.
    QObject::connect(&frame_->Runner(), &gui::SessionRunner::busyChanged, [&](bool busy) {
        if (busy)
            disabledWhileBusy = View().Button(ProjectView::kSendButton)->isEnabled() ? 0 : 1;
    });
    // No Connect() comes before this: Send completes without one, whereas Receive and Status
    // answer kNotConnect when no connection was made.
    View().Button(ProjectView::kSendButton)->click();
    ASSERT_TRUE(WaitFor(msg::kDownloadComplete));

    EXPECT_EQ(disabledWhileBusy, 1);
    EXPECT_TRUE(View().Button(ProjectView::kSendButton)->isEnabled());
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kDownloadComplete});
    EXPECT_EQ(scripted_.StatusTexts().back(), QStringLiteral("End Pass"));
    // Three files: ALPHA.TZP with its data file ALPHA1.TXT, and OMEGA.TZP, which has none.
    EXPECT_EQ(terminal_->Stats().downloadsStored, 3);
    // Programs are looked for on disk D: under program, data files on disk C: under data.
    EXPECT_TRUE(ReadTerminalFile(*terminal_, QStringLiteral("d:\\program\\ALPHA.TZP")).has_value());
    EXPECT_TRUE(ReadTerminalFile(*terminal_, QStringLiteral("c:\\data\\ALPHA1.TXT")).has_value());
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("d:\\program\\BRAVO.TZP")).has_value());
    // On the wire: the first project's program, its data file, then the next project.
    const QByteArray wire = trace.Text();
    // The trace is searched as upper-case hex bytes parted by spaces, so a name is put in that
    // form first: "ALPHA.TZP" becomes "41 4C 50 48 41 2E 54 5A 50". The result is the first place
    // it occurs, or -1.
    const auto at = [&](const char* name) { return wire.indexOf(QByteArray(name).toHex(' ').toUpper()); };
    // Must be checked before the comparisons: a missing name gives -1, which would count as lying
    // before everything else. With this one found, each later name has to be found too.
    ASSERT_GE(at("ALPHA.TZP"), 0);
    EXPECT_LT(at("ALPHA.TZP"), at("ALPHA1.TXT"));
    EXPECT_LT(at("ALPHA1.TXT"), at("OMEGA.TZP"));
    EXPECT_EQ(at("BRAVO.TZP"), -1);
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
    // The core keeps a plain pointer to the local trace, so it is taken back before the trace goes
    // out of scope.
    frame_->Core().packetTrace = nullptr;
}

TEST_F(ProjectCommandsTest, ReceiveTakesTheFolderWithoutItsTrailingSeparators)
{
    MakeFrame();
    StartTerminal();
    WriteTerminalFile(*terminal_, QStringLiteral("c:\\data\\SALES.TXT"), "s1\r\ns2\r\n");
    WriteTerminalFile(*terminal_, QStringLiteral("c:\\data\\ITEMS.TXT"), "i1\r\n");
    Connect();
    const QString collect = dir_.filePath(QStringLiteral("Collect"));
    ASSERT_TRUE(QDir().mkpath(collect));

    QStringList listed, modes;
    QString handedOver;
    bool carriageReturnShown = false;
    // The handler copies what the dialog shows into locals before it changes anything, so the
    // checks after the receive see the dialog's starting state.
    OnDialog<DataReceiveDialog>([&](DataReceiveDialog& d) {
        for (int i = 0; i < d.FileList()->count(); ++i)
            listed << d.FileList()->itemText(i);
        for (int i = 0; i < d.FileMode()->count(); ++i)
            modes << d.FileMode()->itemText(i);
        carriageReturnShown = d.CarriageReturnBox()->isChecked();
        EXPECT_EQ(d.FolderField()->text(), companion_.dataFolder);
        // Chosen by text, because the list's order differs from the order the files were written
        // in: ITEMS.TXT comes first.
        d.FileList()->setCurrentIndex(d.FileList()->findText(QStringLiteral("SALES.TXT")));
        // Entry 1 is "New/Overwrite", as the list of modes checked below confirms; it must arrive
        // as ReceiveMode::NewOverwrite.
        d.FileMode()->setCurrentIndex(1);
        // Two separators, so that stripping just one would still fail: "Collect//" has to be
        // handed over as "Collect".
        d.FolderField()->setText(collect + QStringLiteral("//"));
        d.CarriageReturnBox()->setChecked(false);
        d.ReceiveButton()->click();
        handedOver = d.Choice().targetFolder;
    });
    View().Button(ProjectView::kReceiveButton)->click();
    ASSERT_TRUE(WaitFor(msg::kDataUploadComplete));

    EXPECT_EQ(listed, (QStringList{"ITEMS.TXT", "SALES.TXT"}));
    EXPECT_EQ(modes, (QStringList{"Append", "New/Overwrite"}));
    EXPECT_TRUE(carriageReturnShown);
    EXPECT_EQ(handedOver, collect);
    const QString target = collect + QStringLiteral("/SALES.TXT");
    EXPECT_EQ(ProcessReceiveState().receiveTarget, target);
    EXPECT_EQ(ProcessReceiveState().receiveMode, ReceiveMode::NewOverwrite);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // With the carriage return box off, "s1\r\ns2\r\n" on the terminal arrives as "s1\ns2\n"; the
    // line feeds stay.
    EXPECT_EQ(written.readAll(), QByteArray("s1\ns2\n"));
    // The terminal tree lists disk C: again after the receive.
    const auto diskCFolders = [&] {
        QStringList folders;
        // The node may be absent while the loop polls; the list is then empty and the polling goes
        // on.
        if (QTreeWidgetItem* diskC = frame_->TerminalTree()->DiskCNode()) {
            for (int i = 0; i < diskC->childCount(); ++i)
                folders << diskC->child(i)->text(0).toUpper();
        }
        return folders;
    };
    // WaitFor covers the receive, not the tree's new listing, so the folder is polled for
    // separately.
    EXPECT_TRUE(RunUntil([&] { return diskCFolders().contains(QStringLiteral("DATA")); }, 5000))
        << diskCFolders().join(' ').toStdString();
    EXPECT_TRUE(frame_->TerminalTree()->DiskCNode()->isExpanded());
    // The dialog's choice is the setting now, as the menu shows it.
    EXPECT_EQ(settings_.addCarriageReturn, 0);
    EXPECT_FALSE(frame_->Action(gui::kCmdAddCarriageReturn)->isChecked());
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(ProjectCommandsTest, ReceiveBrowsesWithThePickerAndCancelClosesTheBusyWindow)
{
    MakeFrame();
    StartTerminal();
    WriteTerminalFile(*terminal_, QStringLiteral("c:\\data\\SALES.TXT"), "s");
    Connect();
    const QString chosen = dir_.filePath(QStringLiteral("Chosen"));
    // The picker's answers are used in order: the first call returns a folder, the second is
    // cancelled and must leave the field as it was.
    scripted_.folderChoices = {chosen, std::nullopt};
    QString afterChoice, afterCancel;
    OnDialog<DataReceiveDialog>([&](DataReceiveDialog& d) {
        d.BrowseButton()->click();
        afterChoice = d.FolderField()->text();
        d.BrowseButton()->click();
        afterCancel = d.FolderField()->text();
        EXPECT_EQ(frame_->Core().busyWindow.busy, 1) << "the daemon keeps out while the user chooses";
        d.CancelButton()->click();
    });
    // Cancelling shows no message to wait for. The text captured after the second browse tells
    // instead that the dialog was up and answered.
    frame_->Execute(gui::kCmdReceive);
    // The session's own state is read once its job has handed back to the
    // window: polling it meanwhile would race the session thread.
    ASSERT_TRUE(RunUntil([&] { return !afterCancel.isEmpty() && !frame_->Runner().Busy(); }));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
    EXPECT_EQ(afterChoice, chosen);
    EXPECT_EQ(afterCancel, chosen);
    EXPECT_EQ(scripted_.EventsOf(ScriptedPrompts::Kind::FolderChoice).size(), 2u);
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(ProjectCommandsTest, ReceiveWithoutFilesOrWithoutAConnectionOpensNoDialog)
{
    MakeFrame();
    StartTerminal();
    // No connection made in this run: "Not Connect".
    frame_->Execute(gui::kCmdReceive);
    ASSERT_TRUE(WaitFor(msg::kNotConnect));
    // The refused command must not have made a connection on its own.
    EXPECT_FALSE(frame_->Core().link);

    // Connected, but C:\Data holds nothing.
    Connect();
    frame_->Execute(gui::kCmdReceive);
    ASSERT_TRUE(WaitFor(msg::kNoDataFile));
    ASSERT_TRUE(RunUntil([&] { return !frame_->Runner().Busy(); }));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
    // Exactly one message: Connect() has cleared the earlier "Not Connect".
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kNoDataFile});
    // The cast gives null for other kinds of window, so only a receive dialog that is on screen
    // fails this.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<DataReceiveDialog*>(w) && w->isVisible());
}

TEST_F(ProjectCommandsTest, SetupOpensTheConnectionAgainThroughThePortDialog)
{
    MakeFrame();
    StartTerminal();
    Connect();
    // With the connection open, Setup still shows the port dialog and connects
    // afresh with what it accepts.
    const auto portDialogs = [&] { return scripted_.EventsOf(ScriptedPrompts::Kind::SerialDialog).size(); };
    View().Button(ProjectView::kSetupButton)->click();
    ASSERT_TRUE(RunUntil([&] { return portDialogs() == 1 && !frame_->Runner().Busy(); }));
    EXPECT_EQ(frame_->Core().link->IsConnected(), 1);
    EXPECT_TRUE(scripted_.MessageIds().empty());

    // Settings the dialog does not accept fail the connect, which says so.
    scripted_.serialDialogEdit = [](TtyInfo& tty) { tty.acceptedWord = 0; };
    View().Button(ProjectView::kSetupButton)->click();
    ASSERT_TRUE(WaitFor(msg::kConnectFail));
    EXPECT_EQ(portDialogs(), 2U);
}

TEST_F(ProjectCommandsTest, StatusShowsAnUnformattedDiskDAsUnFormat)
{
    sim::TerminalConfig config;
    // Level 201 is shown as "2.01" in the version field.
    config.firmwareLevel = 201;
    config.dFormatted = false;
    MakeFrame();
    StartTerminal(config);
    // Gives disk C: a known least amount of used space.
    WriteTerminalFile(*terminal_, QStringLiteral("c:\\data\\SALES.TXT"), QByteArray(3000, 's'));
    // Before any connection: "Not Connect" and no dialog.
    View().Button(ProjectView::kStatusButton)->click();
    ASSERT_TRUE(WaitFor(msg::kNotConnect));
    Connect();

    // Filled while the dialog is open and read once it has closed; as long as it is empty, the
    // dialog has not been answered.
    std::map<int, QString> shown;
    OnDialog<TerminalStatusDialog>([&](TerminalStatusDialog& d) {
        for (int id : {TerminalStatusDialog::kVersion, TerminalStatusDialog::kCTotal, TerminalStatusDialog::kCUsed,
                       TerminalStatusDialog::kCFree, TerminalStatusDialog::kDTotal, TerminalStatusDialog::kDUsed,
                       TerminalStatusDialog::kDFree})
            shown[id] = d.FieldText(id);
        d.accept();
    });
    View().Button(ProjectView::kStatusButton)->click();
    ASSERT_TRUE(RunUntil([&] { return !shown.empty() && !frame_->Runner().Busy(); }));

    EXPECT_EQ(shown[TerminalStatusDialog::kVersion], QStringLiteral("2.01"));
    for (int id : {TerminalStatusDialog::kDTotal, TerminalStatusDialog::kDUsed, TerminalStatusDialog::kDFree})
        EXPECT_EQ(shown[id], QStringLiteral("UnFormat")) << id;
    // toInt() returns 0 for text that is no number, so the flags tell a real 0 from a field such
    // as "UnFormat".
    bool ok[3] = {};
    const int total = shown[TerminalStatusDialog::kCTotal].toInt(&ok[0]);
    const int used = shown[TerminalStatusDialog::kCUsed].toInt(&ok[1]);
    const int free = shown[TerminalStatusDialog::kCFree].toInt(&ok[2]);
    ASSERT_TRUE(ok[0] && ok[1] && ok[2]);
    EXPECT_EQ(total, 2 * 1024 * 1024);
    EXPECT_EQ(used, total - free);
    // A lower bound only, so the test does not depend on what else the terminal counts as used.
    EXPECT_GE(used, 3000);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(ProjectCommandsTest, TheDialogsAreNamedForAccessAndHaveNoMinimizeOrMaximize)
{
    MakeFrame();
    // Both dialogs are built directly and never shown; neither a terminal nor a connection is
    // needed to look at their names and flags.
    DataReceiveDialog receive(settings_, companion_.companionPath, scripted_);
    TerminalStatusDialog status;
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {receive.FileList(), "File:", QAccessible::ComboBox},
        {receive.FileMode(), "File mode:", QAccessible::ComboBox},
        {receive.FolderField(), "Path :", QAccessible::EditableText},
        {receive.BrowseButton(), "...", QAccessible::Button},
        {receive.CarriageReturnBox(), "Add <Carriage-Return> character", QAccessible::CheckBox},
        {receive.LineFeedBox(), "Add <Line-feed> character", QAccessible::CheckBox},
        {receive.DeleteBox(), "After receive file Delete it in Terminal", QAccessible::CheckBox},
        {receive.ReceiveButton(), "Receive", QAccessible::Button},
        {receive.CancelButton(), "Cancel", QAccessible::Button},
        {status.FieldWidget(TerminalStatusDialog::kVersion), "Firmware Ver.:", QAccessible::EditableText},
        {status.FieldWidget(TerminalStatusDialog::kDFree), "Free Space:", QAccessible::EditableText},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control);
        // The query can return null, and the pointer is used right after, so the test stops here
        // in that case.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        // On this platform a list box is named by its label through the label
        // relation (its own name is the entry shown).
        QString name = a->text(QAccessible::Name);
        if (c.role == QAccessible::ComboBox) {
            const auto labels = a->relations(QAccessible::Label);
            // Without a label the name becomes an empty string, which fails the comparison with
            // the control's name instead of reading from an empty list.
            name = labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
        }
        EXPECT_EQ(name, QLatin1String(c.name));
    }
    EXPECT_EQ(receive.windowTitle(), QStringLiteral("Data Recceive"));
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Terminal Status"));
    // The casts give both pointers one type, which the braced list needs.
    for (QWidget* dialog : {static_cast<QWidget*>(&receive), static_cast<QWidget*>(&status)}) {
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    // The field starts as "Ver." and the values as 0 until they are set.
    EXPECT_EQ(status.FieldText(TerminalStatusDialog::kVersion), QStringLiteral("Ver."));
    // The first three numbers belong to disk C:, with 600 as the used space. The last three, 0, 0
    // and -1, make disk D's total read "UnFormat" rather than "0".
    status.SetStatusValues(QStringLiteral("1.91"), 900, 600, 300, 0, 0, -1);
    EXPECT_EQ(status.FieldText(TerminalStatusDialog::kCUsed), QStringLiteral("600"));
    EXPECT_EQ(status.FieldText(TerminalStatusDialog::kDTotal), QStringLiteral("UnFormat"));
}

} // namespace
} // namespace quendrel::test
