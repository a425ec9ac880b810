// Both remote-mode trees driven by the keyboard alone, with real key events
// against the simulated terminal: arrows move and, once the user stops, list
// or mark as a click does; Space, Enter, F5, the menu key and Shift+F10; and
// what the accessibility interface says of the menus the keys open.

#include "TerminalTreeFixture.h"
#include "TreeDriver.h"

#include "gui/remote/PcTreeView.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TransferList.h"
#include "link/LinkVocabulary.h"
#include "support/SimTerminalFiles.h"

#include <QAccessible>
#include <QDialog>
#include <QDir>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class TreeKeyboardTest : public TerminalTreeFixture {
protected:
    // A key to the tree with the focus, then whatever it started.
    void Key(QWidget& tree, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&tree, key, modifiers);
        Settle();
    }
    // Until the user has "stopped" on the current node long enough for it to
    // be listed or marked, and what that started is done.
    void Rest()
    {
        QTest::qWait(RemoteTreeView::kSettleMs + 100);
        Settle();
    }
    int Listings() const
    {
        const auto stats = terminal_->Stats();
        const auto it = stats.requestsByCode.find(kRequestList);
        return it == stats.requestsByCode.end() ? 0 : it->second;
    }
    TransferList& Marks() const { return frame_->Remote()->Transfers(); }
    QStringList Marked() const { return Marks().FullPaths(); }
};

TEST_F(TreeKeyboardTest, ArrowsListAndMarkWhereTheUserStopsAndSpaceEnterF5DoTheRest)
{
    TerminalTreeView& tree = Open();
    for (const char* path : {"C:\\A.TXT", "C:\\B.TXT", "C:\\DATA\\X.TXT"})
        WriteTerminalFile(*terminal_, QLatin1String(path), "x");
    tree.setFocus();
    tree.setCurrentItem(tree.RootNode());

    // Down onto C:\ and a pause: C:\ is listed and highlighted, as if clicked.
    Key(tree, Qt::Key_Down);
    EXPECT_EQ(Listings(), 0);
    Rest();
    QTreeWidgetItem* c = tree.DiskCNode();
    EXPECT_EQ(Listings(), 1);
    EXPECT_EQ(Texts(c).mid(0, 3),
              (QStringList{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("DATA")}));
    EXPECT_TRUE(tree.IsHighlighted(c));

    // Passing over nodes lists and marks none of them: only where the keys
    // stop counts. Down to A, B and DATA, back up to B.
    Key(tree, Qt::Key_Right);
    Key(tree, Qt::Key_Down);
    Key(tree, Qt::Key_Down);
    Key(tree, Qt::Key_Down);
    Key(tree, Qt::Key_Up);
    Rest();
    EXPECT_EQ(Listings(), 1);
    EXPECT_EQ(Marked(), QStringList{QStringLiteral("C:\\B.TXT")});

    // Space adds a file to the marks and takes it out again (Ctrl+click).
    Key(tree, Qt::Key_Up);
    Key(tree, Qt::Key_Space);
    EXPECT_EQ(Marked(), (QStringList{QStringLiteral("C:\\B.TXT"), QStringLiteral("C:\\A.TXT")}));
    Key(tree, Qt::Key_Space);
    Rest();
    EXPECT_EQ(Marked(), QStringList{QStringLiteral("C:\\B.TXT")});
    // Space on a folder marks nothing.
    Key(tree, Qt::Key_Up);
    Key(tree, Qt::Key_Space);
    EXPECT_EQ(Marked(), QStringList{QStringLiteral("C:\\B.TXT")});

    // Enter lists a folder and opens it; the marks stay for a Paste there.
    QTreeWidgetItem* data = Child(c, QStringLiteral("DATA"));
    tree.setCurrentItem(data);
    Key(tree, Qt::Key_Return);
    EXPECT_TRUE(data->isExpanded());
    EXPECT_EQ(Texts(data), QStringList{QStringLiteral("X.TXT")});
    EXPECT_EQ(Marked(), QStringList{QStringLiteral("C:\\B.TXT")});

    // F5 on a file lists its folder again.
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\Y.TXT"), "y");
    tree.setCurrentItem(Child(data, QStringLiteral("X.TXT")));
    const int before = Listings();
    Key(tree, Qt::Key_F5);
    EXPECT_EQ(Listings(), before + 1);
    EXPECT_EQ(Texts(data), (QStringList{QStringLiteral("X.TXT"), QStringLiteral("Y.TXT")}));
}

// Whether the menu item with this text is enabled, as the accessibility
// interface reports it (null: no such item).
std::optional<bool> AccessibleItemEnabled(QMenu* menu, const QString& text)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (item && item->text(QAccessible::Name) == text)
            return !item->state().disabled;
    }
    return std::nullopt;
}

TEST_F(TreeKeyboardTest, TheMenuKeysOpenTheCurrentNodesMenuAndEveryCommandCanBeChosenByKeys)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "x");
    tree.setFocus();
    tree.setCurrentItem(tree.DiskCNode());
    Key(tree, Qt::Key_Return);
    QTreeWidgetItem* data = Child(tree.DiskCNode(), QStringLiteral("DATA"));
    tree.setCurrentItem(data);
    Key(tree, Qt::Key_Return);
    QTreeWidgetItem* file = Child(data, QStringLiteral("A.TXT"));
    ASSERT_NE(file, nullptr);

    struct Case {
        QTreeWidgetItem* node;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList enabled; // of Cut, Copy, Delete, Paste, Format, Properties
    };
    const Case cases[] = {
        {file, Qt::Key_Menu, {}, {"Cut", "Copy", "Delete", "Properties"}},
        {data, Qt::Key_F10, Qt::ShiftModifier, {"Properties"}},
        {tree.DiskCNode(), Qt::Key_Menu, {}, {"Format", "Properties"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->text(0).toStdString());
        tree.setCurrentItem(c.node);
        QTest::keyClick(&tree, c.key, c.modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(tree.ContextNode(), c.node);
        for (const char* text : {"Cut", "Copy", "Delete", "Paste", "Format", "Properties"})
            EXPECT_EQ(AccessibleItemEnabled(menu, QLatin1String(text)), c.enabled.contains(QLatin1String(text)))
                << text;
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // Copy chosen in the file's menu with the arrows and Enter; then Paste is
    // offered on the folder the keys reach, and Properties opens its dialog.
    tree.setCurrentItem(file);
    QTest::keyClick(&tree, Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down); // Cut
    QTest::keyClick(menu, Qt::Key_Down); // Copy
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(Marks().PasteReady(), 1);
    tree.setCurrentItem(data);
    QTest::keyClick(&tree, Qt::Key_Menu);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(AccessibleItemEnabled(menu, QStringLiteral("Paste")), true);
    QTest::keyClick(menu, Qt::Key_Up); // from the top round to Properties
    QTest::keyClick(menu, Qt::Key_Return);
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(tree.findChild<QDialog*>() && tree.findChild<QDialog*>()->isVisible(), 5000);
    tree.findChild<QDialog*>()->close();
}

TEST_F(TreeKeyboardTest, ACopyFromThePcToTheTerminalNeedsNoMouse)
{
    TerminalTreeView& tree = Open();
    frame_->resize(1000, 700);
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\KEEP.TXT"), "k");
    QDir(dir_.path()).mkpath(QStringLiteral("pc"));
    const QString folder = QDir(dir_.filePath(QStringLiteral("pc"))).canonicalPath();
    WritePcFile(QDir(folder), QStringLiteral("PRICE.DAT"), "1;2\r\n");
    PcTreeView& pc = *frame_->PcTree();
    QTreeWidgetItem* pcFolder = OpenPcFolder(pc, pc.RootNode(), folder);
    ASSERT_NE(pcFolder, nullptr);

    // The PC file reached by keys and copied with Ctrl+C.
    pc.setFocus();
    pc.setCurrentItem(pcFolder);
    Key(pc, Qt::Key_Down);
    Rest();
    EXPECT_EQ(Marked(), QStringList{folder + QStringLiteral("/PRICE.DAT")});
    Key(pc, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Marks().PasteReady(), 1);

    // Over to the terminal tree, DATA opened with Enter, Ctrl+V there.
    tree.setFocus();
    tree.setCurrentItem(tree.DiskCNode());
    Key(tree, Qt::Key_Return);
    QTreeWidgetItem* data = Child(tree.DiskCNode(), QStringLiteral("DATA"));
    tree.setCurrentItem(data);
    Key(tree, Qt::Key_Return);
    Key(tree, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1;2\r\n"));
}

} // namespace
} // namespace quendrel::test
