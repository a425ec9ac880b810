// The message log: lines stamped with their time, newest on top; selection by
// keyboard; the context menu's Copy, Select All, Clear and Save As.

#include "gui/remote/MessageView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using gui::MessageView;

// A log of three lines, A oldest and C newest, shown and focused.
struct ThreeLineLog {
    MessageView view;
    ThreeLineLog()
    {
        for (const char* line : {"Copy A OK", "Copy B OK", "Copy C OK"})
            view.AddLogLine(QString::fromLatin1(line));
        view.resize(400, 200);
        view.show();
        view.List()->setFocus();
        view.List()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    QAction* Action(int i) const { return view.MenuActions().at(i); }
};

TEST(MessageView, ShowsEachLineUnderItsTimeNewestFirstAndKeepsTheTextApart)
{
    ThreeLineLog log;
    EXPECT_EQ(log.view.Lines(), (QStringList{"Copy C OK", "Copy B OK", "Copy A OK"}));
    static const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Copy [ABC] OK$"));
    for (const QString& shown : log.view.ShownLines())
        EXPECT_TRUE(stamped.match(shown).hasMatch()) << shown.toStdString();
    EXPECT_EQ(log.view.LastLines(2), (QStringList{"Copy C OK", "Copy B OK"}));
    // A terminal's name shows its control characters, in the text as in the line.
    log.view.AddLogLine(QStringLiteral("Copy X\x07 OK"));
    EXPECT_EQ(log.view.Lines().first(), QStringLiteral("Copy X\\x07 OK"));
}

TEST(MessageView, KeysSelectRunsOfLinesAndCopyTakesThemAsShown)
{
    ThreeLineLog log;
    QListWidget* list = log.view.List();
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(list->selectedItems().size(), 2);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList shown = log.view.ShownLines();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown[0] + "\n" + shown[1] + "\n");

    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 3);
}

TEST(MessageView, MenuClearsAndSavesOldestFirstOrSaysWhyItCouldNot)
{
    ThreeLineLog log;
    QStringList texts;
    for (QAction* action : log.view.MenuActions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Copy", "Select &All", "C&lear", "&Save As..."}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    log.view.SetSavePathChooser([&] { return path; });
    log.Action(3)->trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QStringList shown = log.view.ShownLines();
    std::reverse(shown.begin(), shown.end());
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shown.join("\n") + "\n");

    QString error;
    const QString nowhere = dir.filePath(QStringLiteral("missing/log.txt"));
    log.view.SetSavePathChooser([&] { return nowhere; });
    EXPECT_FALSE(log.view.SaveAs(&error));
    EXPECT_TRUE(error.contains(nowhere)) << error.toStdString();
    // Cancelling the file choice writes nothing and is no error.
    log.view.SetSavePathChooser([] { return QString(); });
    error.clear();
    EXPECT_FALSE(log.view.SaveAs(&error));
    EXPECT_TRUE(error.isEmpty());

    log.Action(2)->trigger();
    EXPECT_TRUE(log.view.Lines().isEmpty());
}

} // namespace
} // namespace quendrel::test
