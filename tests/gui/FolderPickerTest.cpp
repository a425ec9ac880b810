// The folder picker: it starts in the folder it is given, its path field
// follows the selection, and OK takes only a path that exists.

#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/frame/GuiPrompts.h"
#include "support/ScriptedPrompts.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quendrel::test {
namespace {

using gui::FolderPickerDialog;

// Gives the first row whose text matches in full, or null when there is none. The list keeps
// ownership of the item.
QListWidgetItem* Entry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// Runs act on the picker once it is open (a modal dialog runs its own loop).
void OnOpenPicker(std::function<void(FolderPickerDialog&)> act)
{
    // Queued to run inside the picker's own loop, so it has to be set up before the call that
    // opens the picker. The action is captured by value because it runs after this function has
    // returned.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* picker = qobject_cast<FolderPickerDialog*>(w); picker && picker->isVisible()) {
                act(*picker);
                // Leaves after the first open picker; the failure below is reached only when none
                // was found.
                return;
            }
        }
        ADD_FAILURE() << "no folder picker open";
    });
}

// Gives each test its own temporary tree, a Work folder with two subfolders and a file, which goes
// away with dir_.
class FolderPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // mkpath creates Work on the way. Data is made before Archive, so a list that starts with
        // Archive is sorted by name and not by creation.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Work/Data")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Work/Archive")));
        QFile file(dir_.filePath(QStringLiteral("Work/notes.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The path with the platform's separators, as the path field shows it. CurrentFolder is
    // compared with the forward-slash form instead.
    QString Work() const { return QDir::toNativeSeparators(dir_.filePath(QStringLiteral("Work"))); }

    QTemporaryDir dir_;
    // Records the picker's messages instead of showing them, so a refused OK does not stop the
    // test at a message box.
    ScriptedPrompts prompts_;
};

TEST_F(FolderPickerTest, StartsInItsFolderAndThePathFollowsTheSelection)
{
    FolderPickerDialog picker(Work(), prompts_);
    EXPECT_EQ(picker.CurrentFolder(), QDir::cleanPath(dir_.filePath(QStringLiteral("Work"))));
    EXPECT_EQ(picker.GetSelectedFolder(), Work());
    EXPECT_EQ(picker.PathField()->text(), Work());
    // Folders only, in name order; the file is not listed.
    ASSERT_EQ(picker.FolderList()->count(), 2);
    EXPECT_EQ(picker.FolderList()->item(0)->text(), QStringLiteral("Archive"));

    // Selecting a row only extends the path in the field; the picker stays in Work. Activating a
    // row, further down, moves into the folder.
    picker.FolderList()->setCurrentItem(Entry(picker.FolderList(), QStringLiteral("Data")));
    const QString data = Work() + QDir::separator() + QStringLiteral("Data");
    EXPECT_EQ(picker.PathField()->text(), data);
    // open shows the dialog and returns at once, so the test itself can click the button and then
    // read the result.
    picker.open();
    QTest::mouseClick(picker.OkButton(), Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.GetSelectedFolder(), data);
    EXPECT_TRUE(prompts_.MessageIds().empty());

    // Opening a folder lists its entries and the field shows the folder itself.
    FolderPickerDialog again(Work(), prompts_);
    // The signal is emitted directly to stand for opening the row. Data has no subfolders, so the
    // list is empty afterwards.
    again.FolderList()->itemActivated(Entry(again.FolderList(), QStringLiteral("Data")));
    EXPECT_EQ(again.PathField()->text(), data);
    EXPECT_EQ(again.FolderList()->count(), 0);
}

TEST_F(FolderPickerTest, AnEntryOfTheRootGetsNoDoubledSeparator)
{
    EXPECT_EQ(FolderPickerDialog::JoinedPath(QStringLiteral("/"), QStringLiteral("data")), QStringLiteral("/data"));
    EXPECT_EQ(FolderPickerDialog::JoinedPath(QStringLiteral("/srv"), QStringLiteral("data")),
              QStringLiteral("/srv") + QDir::separator() + QStringLiteral("data"));
    // This lists the real root of the machine, which needs at least one folder for the test to go
    // on.
    FolderPickerDialog picker(QDir::rootPath(), prompts_);
    ASSERT_GT(picker.FolderList()->count(), 0);
    QListWidgetItem* first = picker.FolderList()->item(0);
    picker.FolderList()->setCurrentItem(first);
    // The root already ends in a separator, so the name follows directly: for a folder named usr
    // the field shows /usr and not //usr.
    EXPECT_EQ(picker.PathField()->text(), QDir::toNativeSeparators(QDir::rootPath()) + first->text());
}

TEST_F(FolderPickerTest, OkRefusesAPathThatDoesNotExistAndAcceptsAFile)
{
    FolderPickerDialog picker(Work(), prompts_);
    picker.open();
    const QString missing = Work() + QStringLiteral("/Nowhere");
    // A missing path and an empty field are refused alike, and the message quotes the text just as
    // typed.
    for (const QString& typed : {missing, QString()}) {
        // Drops the message of the previous pass, so the check below sees exactly one for each
        // attempt.
        prompts_.Clear();
        picker.PathField()->setText(typed);
        QTest::mouseClick(picker.OkButton(), Qt::LeftButton);
        ASSERT_EQ(prompts_.MessageTexts(), QStringList{QStringLiteral("The folder '%1' isn't accessible.").arg(typed)});
        EXPECT_TRUE(picker.isVisible()) << typed.toStdString();
        // A refused OK leaves the selection at the start folder, whatever the field says.
        EXPECT_EQ(picker.GetSelectedFolder(), Work());
    }
    // Cancel afterwards: the caller keeps the folder it had.
    QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(picker.GetSelectedFolder(), Work());

    // The test is for existence: a file's path passes too.
    FolderPickerDialog file(Work(), prompts_);
    file.open();
    const QString notes = Work() + QDir::separator() + QStringLiteral("notes.txt");
    file.PathField()->setText(notes);
    QTest::mouseClick(file.OkButton(), Qt::LeftButton);
    EXPECT_EQ(file.result(), QDialog::Accepted);
    EXPECT_EQ(file.GetSelectedFolder(), notes);
}

TEST_F(FolderPickerTest, AMissingStartFolderOpensTheNearestOneAbove)
{
    FolderPickerDialog picker(Work() + QStringLiteral("/Data/Gone/Deeper"), prompts_);
    // Neither Deeper nor Gone exists, so the picker goes up two levels and opens in Data.
    EXPECT_EQ(picker.CurrentFolder(), QDir::cleanPath(dir_.filePath(QStringLiteral("Work/Data"))));
    // The caller's folder is kept until the user confirms another one.
    EXPECT_EQ(picker.GetSelectedFolder(), Work() + QStringLiteral("/Data/Gone/Deeper"));
}

TEST_F(FolderPickerTest, ControlsAreNamedForAccessAndTheFrameHasNoMinimizeOrMaximize)
{
    FolderPickerDialog picker(Work(), prompts_);
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    for (const Case& c : {Case{picker.PathField(), "Path:", QAccessible::EditableText},
                          Case{picker.OkButton(), "OK", QAccessible::Button},
                          Case{picker.CancelButton(), "Cancel", QAccessible::Button},
                          Case{picker.FolderList(), "List View", QAccessible::List}}) {
        // The names and roles are read through the accessibility interface, which is what a screen
        // reader gets, so they are checked apart from how the controls look.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(a->role(), c.role) << c.name;
    }
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(picker.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(FolderPickerTest, TheWindowsFolderChoiceIsThePicker)
{
    // These are the real prompts and not the scripted ones, so ChooseFolder opens an actual picker
    // and blocks until the queued callback answers it.
    gui::GuiPrompts prompts;
    const QString data = Work() + QDir::separator() + QStringLiteral("Data");
    OnOpenPicker([&](FolderPickerDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Save to"));
        picker.PathField()->setText(data);
        picker.OkButton()->click();
    });
    EXPECT_EQ(prompts.ChooseFolder(QStringLiteral("Save to"), Work()), data);

    OnOpenPicker([](FolderPickerDialog& picker) { picker.CancelButton()->click(); });
    // Cancel gives no value rather than the start folder, so a caller can tell it from a confirmed
    // choice of the same folder.
    EXPECT_EQ(prompts.ChooseFolder(QString(), Work()), std::nullopt);
}

} // namespace
} // namespace quendrel::test
