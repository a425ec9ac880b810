// The project view as a user meets it: the list of projects in its tree, Add
// and Remove with their rules, the first display with the companion's current
// project, the captions, the frame fitted to the form, and every control named
// for a screen reader.

#include "GuiFixture.h"

#include "gui/CommandIds.h"
#include "gui/project/ProjectFrame.h"
#include "gui/project/ProjectView.h"
#include "res/MessageIds.h"
#include "res/Strings.h"
#include "support/SimTerminalFiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include <array>

#include <QMimeData>

#include <QUrl>

#include <QDropEvent>

#include "res/ResourceTexts.h"

namespace quendrel::test {
namespace {

using gui::ProjectView;

// The tests write small project files under the fixture's folder and hand them to the view in four
// ways: LoadProject, the Add commands, the companion's Praxset.ini, or a drop. They then compare
// two readings that must agree, the texts in the tree and the slots in use in Projects(). Most
// helpers reach the view through frame_, so MakeFrame has to come before them; WritePraxset is the
// exception and comes before MakeFrame.
class ProjectViewTest : public GuiFixture {
protected:
    // A project file in folder that names its program (a PC file of that
    // name) and any further lines given.
    QString WriteProject(const QString& folder, const QString& program, const QByteArray& moreLines = {})
    {
        const QDir dir(dir_.filePath(folder));
        // The program file comes first because its returned path becomes the Program= value of the
        // project file.
        const QString programPath = WritePcFile(dir, program, "program " + program.toLatin1());
        const QByteArray text = "[Project]\r\nProgram=" + programPath.toLocal8Bit() + "\r\n" + moreLines;
        // The part before the first dot names the project file, so STOCK.TZP gives STOCK.ini
        // beside it. Two programs that differ only after that dot would share one .ini in the same
        // folder, so tests use other stems or other folders.
        return WritePcFile(dir, program.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".ini"), text);
    }
    // Leaves the companion's note of its current project: one line, with the bracketed name, the
    // equals sign and the path together. Call it before MakeFrame, as both tests that use it
    // expect the result as soon as the frame exists.
    void WritePraxset(const QString& projectPath)
    {
        WritePcFile(QDir(dir_.filePath(QStringLiteral("companion"))), QStringLiteral("Praxset.ini"),
                    "[Praxton]=" + projectPath.toLocal8Bit() + "\r\n");
    }
    ProjectView& View() { return *frame_->ProjectPane(); }
    QTreeWidget* Tree() { return View().Tree(); }
    // The empty list still has one item, "Project:", so one text here does not mean one project;
    // ProjectCount tells the two apart.
    QStringList TopLevelTexts()
    {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            texts << Tree()->topLevelItem(i)->text(0);
        return texts;
    }
    // Goes one level down only: for a project item it gives the four groups, for a group its file
    // entries.
    static QStringList ChildTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // With null nothing is selected, but the tree keeps its current item, because clearSelection
    // leaves that alone.
    void Select(QTreeWidgetItem* item)
    {
        Tree()->clearSelection();
        if (item)
            Tree()->setCurrentItem(item);
    }
    // click() runs the button's handlers before it returns, so the checks can follow at once
    // without an event loop.
    void PressRemove() { View().Button(ProjectView::kRemoveButton)->click(); }
    // Reads the slots rather than the tree, in slot order. A slot not in use stays in Projects()
    // with inUse 0 and has to be skipped.
    QStringList LoadedPrograms()
    {
        QStringList programs;
        for (const ProjectRecord& p : View().Projects()) {
            if (p.inUse == 1)
                programs << FileNamePart(p.program);
        }
        return programs;
    }
    // The order fixes the child indexes used below: 0 program, 1 font, 2 lookup files, 3 data
    // files. The texts are English, so comparing with them holds only while the interface language
    // is English.
    const QStringList kGroups{QStringLiteral("Program:"), QStringLiteral("Font:"), QStringLiteral("Lookup File:"),
                              QStringLiteral("Data File:")};
};

TEST_F(ProjectViewTest, TenProjectsAreTheLimitUntilOneIsRemoved)
{
    MakeFrame();
    // The programs are P0.TZP to P9.TZP. Each needs its own name, since a name already in the list
    // is refused.
    for (int i = 0; i < ProjectView::kMaxProjects; ++i)
        ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("p"), QStringLiteral("P%1.TZP").arg(i))));
    // A plain 10 instead of kMaxProjects, so a changed limit fails here.
    EXPECT_EQ(View().ProjectCount(), 10);
    EXPECT_EQ(Tree()->topLevelItemCount(), 10);

    // File > Add (Ctrl+O) says so and opens no file dialog.
    const QString eleventh = WriteProject(QStringLiteral("p"), QStringLiteral("P10.TZP"));
    // This choice is not taken by the refused Add. It stays queued and answers the toolbar's Add
    // further down, which is how P10.TZP gets into the list.
    scripted_.fileChoices.push_back(eleventh);
    ASSERT_TRUE(frame_->Action(gui::kCmdAddProject)->isEnabled());
    EXPECT_EQ(frame_->Action(gui::kCmdAddProject)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    frame_->Execute(gui::kCmdAddProject);
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kTenProjectsAtOnce});
    // No file choice was asked for, so the limit is tested before the dialog and not after a file
    // has been picked.
    EXPECT_TRUE(scripted_.EventsOf(ScriptedPrompts::Kind::FileChoice).empty());
    EXPECT_EQ(View().ProjectCount(), 10);

    // After one Remove the toolbar's Add works again, in the companion's Project folder.
    Select(Tree()->topLevelItem(0));
    PressRemove();
    ASSERT_EQ(View().ProjectCount(), 9);
    frame_->Execute(gui::kCmdAddProjectToolbar);
    // The events were not cleared since the start of the test, so this one request is the
    // toolbar's and the refused Add still counts for none.
    ASSERT_EQ(scripted_.EventsOf(ScriptedPrompts::Kind::FileChoice).size(), 1u);
    EXPECT_EQ(scripted_.lastFileRequest.filter, QStringLiteral("Program File (*.ini) | *.ini ||"));
    EXPECT_EQ(scripted_.lastFileRequest.initialName, QStringLiteral("*.ini"));
    // companionPath is joined to "Project" as it stands, and the folder asked for ends with a
    // separator.
    EXPECT_EQ(scripted_.lastFileRequest.initialFolder,
              companion_.companionPath + QStringLiteral("Project") + QDir::separator());
    EXPECT_EQ(View().ProjectCount(), 10);
    // The new project goes to the end, not into the place P0 left: the list now runs from P1 to P9
    // and then P10.
    EXPECT_EQ(TopLevelTexts().back(), QStringLiteral("Project:P10.TZP"));
    EXPECT_EQ(LoadedPrograms().back(), QStringLiteral("P10.TZP"));
}

TEST_F(ProjectViewTest, RemovingTheSecondOfFourKeepsTheOrderInTreeAndSlots)
{
    MakeFrame();
    for (const char* p : {"A.TZP", "B.TZP", "C.TZP", "D.TZP"})
        ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("p"), QString::fromLatin1(p))));
    // Index 1 is B. With B gone, C and D each move down one, so slots 0 to 2 hold A, C and D.
    Select(Tree()->topLevelItem(1));
    PressRemove();

    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(TopLevelTexts(), (QStringList{"Project:A.TZP", "Project:C.TZP", "Project:D.TZP"}));
    EXPECT_EQ(LoadedPrograms(), (QStringList{"A.TZP", "C.TZP", "D.TZP"}));
    EXPECT_EQ(View().ProjectCount(), 3);
    // The last slot has to be freed as the others move down, or D would be listed twice.
    EXPECT_EQ(View().Projects()[3].inUse, 0);
    // Each remaining project keeps its own groups.
    EXPECT_EQ(ChildTexts(Tree()->topLevelItem(1)->child(0)), QStringList{"C.TZP"});
}

TEST_F(ProjectViewTest, RemoveNeedsAProjectItemAndTheLastOneBringsBackTheEmptyList)
{
    MakeFrame();
    // The file names the system font first and the tree shows it second, so the order in the group
    // does not come from the order of the lines.
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("p"), QStringLiteral("A.TZP"),
                                                "SysFont=C:\\F\\SYS.FNT\r\nUserFont=C:\\F\\USER.FNT\r\n")));
    QTreeWidgetItem* project = Tree()->topLevelItem(0);
    // The user font above the system font.
    EXPECT_EQ(ChildTexts(project->child(1)), (QStringList{"USER.FNT", "SYS.FNT"}));

    // A group, a file entry, no selection: each asks for a project.
    QTreeWidgetItem* fonts = project->child(1);
    QTreeWidgetItem* programGroup = project->child(0);
    // The program group must have its one entry: with none, child(0) would be null and the second
    // pick would only repeat the case without a selection.
    ASSERT_TRUE(fonts && programGroup && programGroup->childCount() == 1);
    const std::array<QTreeWidgetItem*, 3> picks = {fonts, programGroup->child(0), nullptr};
    for (QTreeWidgetItem* item : picks) {
        // Cleared on each turn, so the single message expected below belongs to this pick.
        scripted_.Clear();
        Select(item);
        PressRemove();
        EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kSelectProjectToRemove});
        EXPECT_EQ(View().ProjectCount(), 1);
    }

    // A project without a program, expanded, stays: the group below it is empty.
    ASSERT_TRUE(View().LoadProject(WritePcFile(QDir(dir_.filePath(QStringLiteral("q"))), QStringLiteral("nop.ini"),
                                               "DataFile1=C:\\D\\X.TXT\r\n")));
    // Without a program the caption is the bare "Project:", the same text the empty list shows.
    // Here it is a real project, and the count of 2 below proves it.
    QTreeWidgetItem* bare = Tree()->topLevelItem(1);
    EXPECT_EQ(bare->text(0), QStringLiteral("Project:"));
    ASSERT_TRUE(bare->isExpanded());
    // Drops whatever loading has recorded, so the empty message list below speaks for Remove
    // alone.
    scripted_.Clear();
    Select(bare);
    PressRemove();
    // This refusal is silent, unlike the three picks above, which each asked for a project.
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(View().ProjectCount(), 2);
    // Collapsed, it goes.
    bare->setExpanded(false);
    PressRemove();
    EXPECT_EQ(View().ProjectCount(), 1);

    // The last one: the empty list with its four groups and the captions again.
    View().Button(ProjectView::kAddButton)->setText(QStringLiteral("changed"));
    Select(Tree()->topLevelItem(0));
    PressRemove();
    EXPECT_EQ(View().ProjectCount(), 0);
    // The count is 0 but one item stays, the placeholder with its groups.
    ASSERT_EQ(TopLevelTexts(), QStringList{"Project:"});
    EXPECT_EQ(ChildTexts(Tree()->topLevelItem(0)), kGroups);
    // The marker text "changed" is gone, so emptying the list writes the captions anew and does
    // not merely leave them as they were.
    EXPECT_EQ(View().Button(ProjectView::kAddButton)->text(), Str(msg::kAddButton));
    // Remove on the empty list does nothing at all.
    scripted_.Clear();
    // A group drew a message while a project was loaded. On the empty list the same pick draws
    // none, so the empty list has to be recognised before the kind of item is judged.
    Select(Tree()->topLevelItem(0)->child(2));
    PressRemove();
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(TopLevelTexts(), QStringList{"Project:"});
}

TEST_F(ProjectViewTest, TheSameProgramNameFromAnotherFolderIsRefused)
{
    MakeFrame();
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("one"), QStringLiteral("STOCK.TZP"))));
    // Only this second file has a data file line. If the refused project were merged into the
    // first, OTHER.TXT would appear in group 3, which is checked to be empty below.
    const QString other =
        WriteProject(QStringLiteral("two"), QStringLiteral("STOCK.TZP"), "DataFile1=C:\\D\\OTHER.TXT\r\n");
    EXPECT_FALSE(View().LoadProject(other));
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kProjectAlreadyAdded});
    EXPECT_EQ(View().ProjectCount(), 1);
    EXPECT_EQ(TopLevelTexts(), QStringList{"Project:STOCK.TZP"});
    EXPECT_TRUE(ChildTexts(Tree()->topLevelItem(0)->child(3)).isEmpty());
    // A file that cannot be read changes nothing and says nothing.
    scripted_.Clear();
    EXPECT_FALSE(View().LoadProject(dir_.filePath(QStringLiteral("none.ini"))));
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(ProjectViewTest, AddReadsLfProjectsAndWarnsOrRefusesBeforeTheList)
{
    MakeFrame();
    const QDir dir(dir_.filePath(QStringLiteral("lf")));
    const QString program = WritePcFile(dir, QStringLiteral("STOCK.TZP"), "p");
    const QString items = WritePcFile(dir, QStringLiteral("ITEMS.DAT"), "i");
    const QString gone = dir.filePath(QStringLiteral("GONE.DAT"));
    // Fixed junk, the same on every run. The values start 13, 252, 235, and because the step 7919
    // is odd, each run of 256 bytes holds every byte value once, zeros and line ends included.
    QByteArray junk(5000, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919 + 13) % 256);
    struct Case {
        const char* what;
        QString name;
        QByteArray text;
        QString caption; // empty: refused
        QString warning; // a text the one message holds; empty: no message
    };
    // The list is not emptied between cases, so the accepted ones must not share a program name:
    // the first uses STOCK.TZP, the second ITEMS.DAT, the third none. Otherwise the rule against
    // repeated names would refuse a case for the wrong reason.
    const Case cases[] = {
        {"LF line ends", QStringLiteral("lf.ini"),
         "[Project]\nProgram=" + program.toLocal8Bit() + "\nLookup1=" + items.toLocal8Bit() + "\n",
         QStringLiteral("Project:STOCK.TZP"), QString()},
        {"a missing file", QStringLiteral("gone.ini"),
         "Program=" + items.toLocal8Bit() + "\nDataFile1=" + gone.toLocal8Bit() + "\n",
         QStringLiteral("Project:ITEMS.DAT"), gone},
        {"no program", QStringLiteral("noprog.ini"), "Lookup1=" + items.toLocal8Bit() + "\n",
         QStringLiteral("Project:"), QStringLiteral("names no program")},
        {"random bytes", QStringLiteral("junk.ini"), junk, QString(), QStringLiteral("not a project file")},
        {"text without keys", QStringLiteral("notes.ini"), "just some notes\n", QString(),
         QStringLiteral("not a project file")},
    };
    // The projects expected so far. After the five cases it stands at 1, 2, 3, 3, 3, as the last
    // two are refused.
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted_.Clear();
        // One choice is queued for each Add, so the command runs the whole way from the file
        // dialog to the list.
        scripted_.fileChoices.push_back(WritePcFile(dir, c.name, c.text));
        frame_->Execute(gui::kCmdAddProject);
        if (!c.caption.isEmpty())
            ++added;
        // Checked for refused files too: they must leave the list as it was. The caption
        // "Project:" is not empty, so a project without a program counts as added.
        EXPECT_EQ(View().ProjectCount(), added);
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(TopLevelTexts().back(), c.caption);
        }
        const QStringList messages = scripted_.MessageTexts();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        } else {
            // One message in all, which has to hold both the reason and the name of the project
            // file the user chose.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.front().contains(c.warning)) << messages.front().toStdString();
            EXPECT_TRUE(messages.front().contains(c.name)) << messages.front().toStdString();
        }
    }
    // The LF project's values end at their line ends: the files are the real ones.
    EXPECT_EQ(View().Projects()[0].program, program);
    EXPECT_EQ(View().Projects()[0].lookupFiles[0], items);
}

TEST_F(ProjectViewTest, AMissingCompanionProjectStartsWithTheEmptyList)
{
    // Nothing is ever written at this path, so the companion points to a project that is not
    // there. Start-up has to fall back to the empty list without a message.
    WritePraxset(dir_.filePath(QStringLiteral("gone/demo.ini")));
    MakeFrame();
    EXPECT_EQ(View().ProjectCount(), 0);
    ASSERT_EQ(TopLevelTexts(), QStringList{"Project:"});
    EXPECT_EQ(ChildTexts(Tree()->topLevelItem(0)), kGroups);
    EXPECT_TRUE(Tree()->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(frame_->Project()->windowTitle(), QStringLiteral("Project"));
}

TEST_F(ProjectViewTest, TheCompanionsCurrentProjectIsLoadedIntoTheEmptyListsItem)
{
    // Lookup and data file lines are mixed on purpose: each entry has to reach its own group, with
    // L1 before L2.
    WritePraxset(WriteProject(QStringLiteral("work"), QStringLiteral("DEMO.TZP"),
                              "Lookup1=C:\\L\\L1.TXT\r\nDataFile1=C:\\D\\D1.TXT\r\nLookup2=C:\\L\\L2.TXT\r\n"));
    MakeFrame();
    EXPECT_EQ(View().ProjectCount(), 1);
    // One item, not two: the first project takes over the placeholder instead of being added below
    // it.
    ASSERT_EQ(TopLevelTexts(), QStringList{"Project:DEMO.TZP"});
    const QTreeWidgetItem* project = Tree()->topLevelItem(0);
    EXPECT_EQ(ChildTexts(project), kGroups);
    EXPECT_EQ(ChildTexts(project->child(2)), (QStringList{"L1.TXT", "L2.TXT"}));
    EXPECT_EQ(ChildTexts(project->child(3)), QStringList{"D1.TXT"});
    EXPECT_EQ(Tree()->currentItem(), project);
}

TEST_F(ProjectViewTest, TheFrameIsFittedToTheWholeForm)
{
    MakeFrame();
    frame_->ApplyFrameRect();
    // The form is shown and its events are run before anything is measured, so that the layout is
    // settled and isVisible below can hold.
    frame_->show();
    QApplication::processEvents();
    const QRect fitted = frame_->FrameRect();
    EXPECT_EQ(frame_->size(), fitted.size());
    // The Add button ends 25 pixels before the window's right edge, and the
    // Setup caption is above the status bar.
    QAbstractButton* add = View().Button(ProjectView::kAddButton);
    // The point (width, 0) is the edge just past the button's last pixel. In a frame 600 wide, for
    // example, it would have to lie at 575.
    EXPECT_EQ(add->mapTo(frame_.get(), QPoint(add->width(), 0)).x() + 25, frame_->width());
    QLabel* setup = View().Caption(ProjectView::kSetupCaption);
    EXPECT_LE(setup->mapTo(frame_.get(), QPoint(0, setup->height())).y(), frame_->statusBar()->y());
    EXPECT_TRUE(setup->isVisible());
    frame_->hide();
}

TEST_F(ProjectViewTest, CaptionsFollowTheInterfaceLanguage)
{
    MakeFrame();
    // Setting the code alone changes no caption here; the switch to project mode that follows is
    // what relabels the view.
    companion_.languageCode = 4; // Polish
    frame_->SwitchToProjectMode();
    EXPECT_EQ(View().Button(ProjectView::kAddButton)->text(), Str(msg::kAddButton));
    // Guards the line above: if the Polish text were missing and both sides fell back to English,
    // they would still be equal.
    EXPECT_NE(View().Button(ProjectView::kAddButton)->text(), QStringLiteral("Add"));
    EXPECT_EQ(View().Caption(ProjectView::kSetupCaption)->text(), Str(msg::kSetupButton));
    // The picture button shows no text of its own, so its spoken name has to change language
    // together with the caption.
    EXPECT_EQ(View().Button(ProjectView::kSetupButton)->accessibleName(), Str(msg::kSetupButton));
    companion_.languageCode = 3;
    frame_->SwitchToProjectMode();
    EXPECT_EQ(View().Button(ProjectView::kAddButton)->text(), QStringLiteral("Add"));
    EXPECT_EQ(View().Caption(ProjectView::kProjectLabel)->text(), QStringLiteral("Project:"));
}

TEST_F(ProjectViewTest, TheListsGroupsAndEmptyCaptionFollowTheInterfaceLanguage)
{
    MakeFrame();
    companion_.languageCode = 4; // Polish
    frame_->SwitchToProjectMode();
    const QTreeWidgetItem* empty = Tree()->topLevelItem(0);
    EXPECT_EQ(empty->text(0), Str(msg::kProjectLabel));
    EXPECT_EQ(ChildTexts(empty).at(1), ProgramText("text.project.font"));
    EXPECT_NE(ChildTexts(empty).at(1), QStringLiteral("Font:"));
    // Loaded while the interface is Polish, so its groups get Polish captions first. The switch
    // below must relabel existing items, not just new ones.
    ASSERT_TRUE(View().LoadProject(WriteProject(QStringLiteral("p"), QStringLiteral("A.TZP"))));
    // Back in English, the project loaded meanwhile relabels too.
    companion_.languageCode = 3;
    frame_->SwitchToProjectMode();
    EXPECT_EQ(ChildTexts(Tree()->topLevelItem(0)), kGroups);
    EXPECT_EQ(TopLevelTexts(), QStringList{QStringLiteral("Project:A.TZP")});
}

// A drop from a file manager, delivered as the window system delivers it.
bool Drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    // A drag enters before it drops. If the enter event is refused, no drop is sent, just as a
    // window that refuses the drag gets none.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Lets work that the drop may have queued finish before the caller looks at the list.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

TEST_F(ProjectViewTest, ProjectFilesDroppedFromAFileManagerAreAddedAsWithAdd)
{
    MakeFrame();
    frame_->SwitchToProjectMode();
    const QString a = WriteProject(QStringLiteral("p"), QStringLiteral("A.TZP"));
    const QString b = WriteProject(QStringLiteral("p"), QStringLiteral("B.TZP"));
    // Both files come in one drop and are loaded in the order of their links.
    EXPECT_TRUE(Drop(&View(), {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
    EXPECT_EQ(LoadedPrograms(), (QStringList{QStringLiteral("A.TZP"), QStringLiteral("B.TZP")}));
    // Add's rules hold: the same program again is refused with its message.
    EXPECT_TRUE(Drop(&View(), {QUrl::fromLocalFile(a)}));
    // The drop itself was accepted, though the project was refused: acceptance depends on the kind
    // of files, and the list's rules are applied afterwards.
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kProjectAlreadyAdded});
    EXPECT_EQ(LoadedPrograms().size(), 2);

    // Nothing but local project files: a link, another kind of file, a folder.
    const QString text = WritePcFile(QDir(dir_.filePath(QStringLiteral("p"))), QStringLiteral("notes.txt"), "x");
    // The last case joins a good local project file with a remote link: one unsuitable entry
    // refuses the whole drop. Drop returns false whether the enter or the drop event was turned
    // down.
    for (const QList<QUrl>& refused :
         {QList<QUrl>{QUrl(QStringLiteral("https://example.com/A.ini"))}, QList<QUrl>{QUrl::fromLocalFile(text)},
          QList<QUrl>{QUrl::fromLocalFile(dir_.filePath(QStringLiteral("p")))},
          QList<QUrl>{QUrl::fromLocalFile(b), QUrl(QStringLiteral("sftp://host/B.ini"))}})
        EXPECT_FALSE(Drop(&View(), refused)) << refused.first().toString().toStdString();
    EXPECT_EQ(LoadedPrograms().size(), 2);
}

TEST_F(ProjectViewTest, EveryControlIsNamedForAccess)
{
    MakeFrame();
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    // The names are the English texts. The button and the caption called Status share a name and
    // are told apart by their role alone.
    const Case cases[] = {
        {Tree(), "Project:", QAccessible::Tree},
        {View().Button(ProjectView::kAddButton), "Add", QAccessible::Button},
        {View().Button(ProjectView::kRemoveButton), "Remove", QAccessible::Button},
        {View().Button(ProjectView::kAboutButton), "About", QAccessible::Button},
        {View().Button(ProjectView::kStatusButton), "Status", QAccessible::Button},
        {View().Button(ProjectView::kSendButton), "Send", QAccessible::Button},
        {View().Button(ProjectView::kReceiveButton), "Receive", QAccessible::Button},
        {View().Button(ProjectView::kSetupButton), "Setup", QAccessible::Button},
        {View().Caption(ProjectView::kStatusCaption), "Status", QAccessible::StaticText},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.name;
        // Asks for the same interface a screen reader gets. Qt keeps ownership of it, so it is not
        // deleted here.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(a->role(), c.role) << c.name;
    }
    // The bitmap buttons carry pictures, not text.
    EXPECT_FALSE(View().Button(ProjectView::kSendButton)->icon().isNull());
}

} // namespace
} // namespace quendrel::test
