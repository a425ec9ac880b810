// Moving files between and within the remote-mode trees as a user does it:
// real presses, moves and releases between the PC tree and the terminal tree
// of the main frame, Copy, Cut and Paste from the context menu, against the
// simulated terminal. Every case checks both sides: what the terminal and the
// PC hold afterwards, and what the user saw (boxes, questions, log lines).

#include "TerminalTreeFixture.h"
#include "TreeDriver.h"

#include "base/Platform.h"
#include "gui/remote/DragState.h"
#include "gui/remote/FileDrag.h"
#include "gui/remote/MessageView.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TransferList.h"
#include "gui/remote/TreeTransfers.h"
#include "link/LinkVocabulary.h"
#include "res/MessageIds.h"
#include "support/SimTerminalFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cstring>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

enum Command { kCut = 32783, kCopy = 32787, kPaste = 32788 };

class TreeTransfersTest : public TerminalTreeFixture {
protected:
    TerminalTreeView& OpenBoth(sim::TerminalConfig config = {})
    {
        TerminalTreeView& tree = Open(std::move(config));
        frame_->resize(1000, 700);
        // Room for both trees' rows side by side.
        frame_->Remote()->SetSplitSizes(450, 500);
        QCoreApplication::processEvents();
        return tree;
    }
    PcTreeView& Pc() const { return *frame_->PcTree(); }
    QString PcDir(const QString& name) const
    {
        QDir(dir_.path()).mkpath(name);
        return QDir(dir_.filePath(name)).canonicalPath();
    }
    QTreeWidgetItem* OpenPc(const QString& folder) { return OpenPcFolder(Pc(), Pc().RootNode(), folder); }

    // A queued drop runs, then the session's work and what it posted back.
    void SettleAll()
    {
        QCoreApplication::processEvents();
        Settle();
    }
    void Drag(QTreeWidget& from, QTreeWidgetItem* node, QTreeWidget& to, QTreeWidgetItem* target,
              Qt::KeyboardModifiers keys = {})
    {
        ASSERT_TRUE(node && target);
        DragNode(from, node, to, target, keys);
        SettleAll();
    }
    // A right click on node, then the context menu's item commandId.
    void MenuCommand(QTreeWidget& tree, QTreeWidgetItem* node, int commandId)
    {
        ASSERT_TRUE(node);
        RightClickNode(tree, node);
        SettleAll();
        ChooseMenuItem(*frame_->Remote()->Commands().Menu(), commandId);
        SettleAll();
    }
    QStringList Log() const { return frame_->Log()->Lines(); }
    int Deletes() const
    {
        const auto stats = terminal_->Stats();
        const auto it = stats.requestsByCode.find(kRequestDeleteFile);
        return it == stats.requestsByCode.end() ? 0 : it->second;
    }
    QTreeWidgetItem* TerminalFolder(const QString& folder, const char* file = "KEEP.TXT")
    {
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\") + folder + QLatin1Char('\\') + QLatin1String(file), "k");
        return OpenFolderOfC(folder);
    }
};

TEST_F(TreeTransfersTest, APcFileDraggedOntoATerminalFolderIsCopiedThere)
{
    TerminalTreeView& tree = OpenBoth();
    const QString pcPath = WritePcFile(QDir(PcDir(QStringLiteral("pc"))), QStringLiteral("PRICE.DAT"), "1;2;3\r\n");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("pc")));
    ASSERT_TRUE(folder && data);

    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, data);

    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1;2;3\r\n"));
    // A drop on the terminal copies: the PC file stays, and stays marked.
    EXPECT_TRUE(QFile::exists(pcPath));
    EXPECT_EQ(frame_->Remote()->Transfers().FullPaths(), QStringList{pcPath});
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Copy %1 OK").arg(pcPath)});
    EXPECT_TRUE(scripted_.MessageIds().empty());
    // The folder is listed again and every node can be found by its text.
    EXPECT_EQ(Texts(data), (QStringList{QStringLiteral("KEEP.TXT"), QStringLiteral("PRICE.DAT")}));
    EXPECT_TRUE(AccessibleNodeNamed(tree, QStringLiteral("PRICE.DAT")));
    EXPECT_TRUE(AccessibleNodeNamed(Pc(), QStringLiteral("PRICE.DAT")));
    EXPECT_EQ(frame_->Remote()->Drag().dragging, 0);
    EXPECT_EQ(tree.DropTarget(), nullptr);
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);

    // Dropped again, the terminal has the file: the session asks 61272 and
    // waits; Cancel sends nothing and logs nothing, OK sends it over it.
    WritePcFile(QDir(PcDir(QStringLiteral("pc"))), QStringLiteral("PRICE.DAT"), "4;5;6\r\n");
    scripted_.answers = {Answer::Cancel};
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, data);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kOverwriteQuestion});
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1;2;3\r\n"));
    EXPECT_EQ(Log().size(), 1);
    scripted_.Clear();
    scripted_.answers = {Answer::Ok};
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, data);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kOverwriteQuestion});
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("4;5;6\r\n"));
    EXPECT_EQ(Log().size(), 2);

    // Dropped on a file, on the root or beside a name, nothing moves.
    const int stored = terminal_->Stats().downloadsStored;
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, Child(data, QStringLiteral("KEEP.TXT")));
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, tree.RootNode());
    EXPECT_EQ(terminal_->Stats().downloadsStored, stored);
    EXPECT_EQ(Log().size(), 2);
}

TEST_F(TreeTransfersTest, ADragOverATerminalDiskRootIsRefusedByThePointer)
{
    TerminalTreeView& tree = OpenBoth();
    WritePcFile(QDir(PcDir(QStringLiteral("pc"))), QStringLiteral("PRICE.DAT"), "1");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("pc")));
    ASSERT_TRUE(folder && data);

    // Over C:\ the drag shows no drop target and the drop does nothing: no
    // message that the firmware cannot do it, nothing sent, nothing logged.
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, tree.DiskCNode());
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\PRICE.DAT")));
    EXPECT_EQ(tree.DropTarget(), nullptr);
    // Into a folder of the same disk it lands.
    Drag(Pc(), ChildNamed(folder, QStringLiteral("PRICE.DAT")), tree, data);
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1"));
}

TEST_F(TreeTransfersTest, APcFileNameTheTerminalCannotHoldFailsSayingWhy)
{
    TerminalTreeView& tree = OpenBoth();
    for (const QString& name : {QStringLiteral("MY FILE.DAT"), QStringLiteral("PRÜFEN.DAT")}) {
        SCOPED_TRACE(name.toStdString());
        scripted_.Clear();
        const QString pcPath = WritePcFile(QDir(PcDir(QStringLiteral("odd"))), name, "x");
        QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
        QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("odd")));
        ASSERT_TRUE(folder && data);
        Drag(Pc(), ChildNamed(folder, name), tree, data);
        ASSERT_FALSE(Log().isEmpty());
        // The terminal refuses the name; the line says why, naming it.
        EXPECT_EQ(Log().front(), QStringLiteral("Copy %1 Fail!!  %2: the terminal takes 8.3 names of plain ASCII "
                                                "letters, digits and signs, without spaces")
                                     .arg(pcPath, name));
        EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\") + name));
        QFile::remove(pcPath);
    }
}

TEST_F(TreeTransfersTest, SeveralFilesDragAsAStackAndEachArrives)
{
    TerminalTreeView& tree = OpenBoth();
    const QDir pc(PcDir(QStringLiteral("pc")));
    const QString a = WritePcFile(pc, QStringLiteral("A.DAT"), "a");
    const QString b = WritePcFile(pc, QStringLiteral("B.DAT"), "bb");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(pc.path());
    ASSERT_TRUE(folder && data);

    // A press on a file starts the drag, but until the pointer moves it looks
    // like the click it may be.
    FileDrag& drag = frame_->Remote()->findChild<TreeTransfers*>()->Drag();
    const QPoint pressAt = LabelPoint(Pc(), ChildNamed(folder, QStringLiteral("A.DAT")));
    QTest::mousePress(Pc().viewport(), Qt::LeftButton, {}, pressAt);
    EXPECT_TRUE(drag.Active());
    EXPECT_FALSE(drag.PictureWindow()->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseRelease(Pc().viewport(), Qt::LeftButton, {}, pressAt);
    EXPECT_FALSE(drag.Active());

    const QPoint end =
        PressAndMoveOnto(Pc(), ChildNamed(folder, QStringLiteral("B.DAT")), tree, data, Qt::ControlModifier);
    // While over the folder: the stack of sheets follows the pointer, the
    // folder is highlighted as the drop's target, the pointer says "move".
    ASSERT_TRUE(drag.Active());
    EXPECT_TRUE(drag.PictureWindow()->isVisible());
    EXPECT_EQ(drag.PictureWindow()->pixmap().toImage(), SeveralFilesDragPicture().toImage());
    EXPECT_EQ(tree.DropTarget(), data);
    EXPECT_TRUE(tree.IsHighlighted(data));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::ControlModifier, end);
    SettleAll();

    EXPECT_FALSE(drag.Active());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.DAT")), QByteArray("a"));
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\B.DAT")), QByteArray("bb"));
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Copy %1 OK").arg(b), QStringLiteral("Copy %1 OK").arg(a)}));
    EXPECT_EQ(Texts(data), (QStringList{QStringLiteral("A.DAT"), QStringLiteral("B.DAT"), QStringLiteral("KEEP.TXT")}));
    EXPECT_EQ(tree.DropTarget(), nullptr);
}

// A drop from another program: the drag events the platform delivers, with
// the MIME data a file manager puts in them. True when the drop was taken.
bool DropFromOutside(QWidget* viewport, const QPoint& point, const QList<QUrl>& urls, const QString& text = {})
{
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(viewport, &leave);
        return false;
    }
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

TEST_F(TreeTransfersTest, ALocalFileDroppedFromAnotherProgramIsSentAndNothingElseIsTaken)
{
    TerminalTreeView& tree = OpenBoth();
    const QString folder = PcDir(QStringLiteral("outside"));
    const QString pcPath = WritePcFile(QDir(folder), QStringLiteral("PRICE.DAT"), "1;2\r\n");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    ASSERT_NE(data, nullptr);
    const QPoint onData = LabelPoint(tree, data);
    const QUrl file = QUrl::fromLocalFile(pcPath);

    // Nothing but local files, and only on a disk or a folder.
    struct Refused {
        const char* what;
        QList<QUrl> urls;
        QString text;
        QPoint point;
    };
    const Refused refused[] = {
        {"a folder", {QUrl::fromLocalFile(folder)}, {}, onData},
        {"a file and a folder", {file, QUrl::fromLocalFile(folder)}, {}, onData},
        {"a remote file", {QUrl(QStringLiteral("https://example.com/PRICE.DAT"))}, {}, onData},
        {"a missing file", {QUrl::fromLocalFile(folder + QStringLiteral("/GONE.DAT"))}, {}, onData},
        {"text alone", {}, pcPath, onData},
        {"on a file", {file}, {}, LabelPoint(tree, Child(data, QStringLiteral("KEEP.TXT")))},
        {"on the root", {file}, {}, LabelPoint(tree, tree.RootNode())},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(DropFromOutside(tree.viewport(), r.point, r.urls, r.text));
        SettleAll();
        EXPECT_EQ(tree.DropTarget(), nullptr);
    }
    EXPECT_EQ(terminal_->Stats().downloadsStored, 0);

    // A file is copied as a Paste copies: its log line, the folder listed
    // again, the PC file left where it was.
    EXPECT_TRUE(DropFromOutside(tree.viewport(), onData, {file}));
    SettleAll();
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1;2\r\n"));
    EXPECT_TRUE(QFile::exists(pcPath));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Copy %1 OK").arg(pcPath)});
    EXPECT_EQ(Texts(data), (QStringList{QStringLiteral("KEEP.TXT"), QStringLiteral("PRICE.DAT")}));
    EXPECT_EQ(tree.DropTarget(), nullptr);

    // Dropped again, the overwrite question comes first; Cancel keeps the
    // terminal's file.
    WritePcFile(QDir(folder), QStringLiteral("PRICE.DAT"), "3;4\r\n");
    scripted_.answers = {Answer::Cancel};
    EXPECT_TRUE(DropFromOutside(tree.viewport(), LabelPoint(tree, data), {file}));
    SettleAll();
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kOverwriteQuestion});
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\PRICE.DAT")), QByteArray("1;2\r\n"));
    EXPECT_EQ(Log().size(), 1);
}

TEST_F(TreeTransfersTest, ATerminalFileDraggedToThePcWithDeleteFileOnIsMoved)
{
    TerminalTreeView& tree = OpenBoth();
    settings_.deleteAfterReceive = 1;
    settings_.addCarriageReturn = 0; // belongs to Receive: a move keeps every byte
    settings_.addLineFeed = 1;
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"), "SALES.DAT");
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT"), "A\r\nB");
    Click(data);
    QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("in")));
    ASSERT_TRUE(folder && data);

    folder->setExpanded(false);
    Drag(tree, Child(data, QStringLiteral("SALES.DAT")), Pc(), folder);

    QFile pcFile(QDir(PcDir(QStringLiteral("in"))).filePath(QStringLiteral("SALES.DAT")));
    ASSERT_TRUE(pcFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pcFile.readAll(), QByteArray("A\r\nB"));
    // Deleted on the terminal after the good copy; disk C: listed again, open.
    EXPECT_EQ(Deletes(), 1);
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT")));
    EXPECT_EQ(Child(Child(tree.DiskCNode(), QStringLiteral("DATA")), QStringLiteral("SALES.DAT")), nullptr);
    EXPECT_TRUE(tree.DiskCNode()->isExpanded());
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Move C:\\DATA\\SALES.DAT OK!!")});
    // The folder is listed again and opened: the new file is in view.
    EXPECT_EQ(ChildTexts(folder), QStringList{QStringLiteral("SALES.DAT")});
    EXPECT_TRUE(folder->isExpanded());
    EXPECT_TRUE(AccessibleNodeNamed(Pc(), QStringLiteral("SALES.DAT")));
    EXPECT_TRUE(frame_->Remote()->Transfers().IsEmpty());
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(TreeTransfersTest, TerminalToPcCopiesAndMovesAreByteForByteWhateverTheLineEndOptions)
{
    TerminalTreeView& tree = OpenBoth();
    // A program with CR LF pairs, lone CRs and LFs and NULs, and a text file.
    QByteArray binary;
    for (int i = 0; i < 1044; ++i)
        binary.append(static_cast<char>(i % 7 == 0 ? '\r' : i % 7 == 1 ? '\n' : i % 256));
    const QByteArray text("line 1\r\nline 2\r\n\r\nend\r");
    struct Setting {
        int addCr, addLf;
    };
    const Setting settings[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    // A pair of files for each setting and mode, all listed at once.
    for (int round = 0; round < 8; ++round) {
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\PROGRAM\\BIN%1.TZP").arg(round), binary);
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\PROGRAM\\TXT%1.DAT").arg(round), text);
    }
    const QString target = PcDir(QStringLiteral("in"));
    QTreeWidgetItem* folder = OpenPc(target);
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("PROGRAM"));
    ASSERT_TRUE(folder && data);
    int round = 0;
    for (const Setting& setting : settings) {
        for (const int mode : {kCopyMode, kMoveMode}) {
            SCOPED_TRACE(::testing::Message() << "CR " << setting.addCr << " LF " << setting.addLf << " mode " << mode);
            settings_.addCarriageReturn = setting.addCr;
            settings_.addLineFeed = setting.addLf;
            const QString bin = QStringLiteral("BIN%1.TZP").arg(round);
            const QString txt = QStringLiteral("TXT%1.DAT").arg(round++);
            for (const QString& name : {bin, txt}) {
                // A move lists disk C: again: the folder is opened afresh.
                data = OpenFolderOfC(QStringLiteral("PROGRAM"));
                MenuCommand(tree, Child(data, name), mode == kMoveMode ? kCut : kCopy);
                MenuCommand(Pc(), folder, kPaste);
                QFile pcFile(QDir(target).filePath(name));
                ASSERT_TRUE(pcFile.open(QIODevice::ReadOnly)) << name.toStdString();
                EXPECT_EQ(pcFile.readAll(), name == bin ? binary : text) << name.toStdString();
                EXPECT_EQ(Log().front(),
                          QStringLiteral("%1 C:\\PROGRAM\\%2 %3")
                              .arg(mode == kMoveMode ? QStringLiteral("Move") : QStringLiteral("Copy"), name,
                                   mode == kMoveMode ? QStringLiteral("OK!!") : QStringLiteral("OK")));
                EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\PROGRAM\\") + name).has_value(),
                          mode == kCopyMode);
            }
        }
    }
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_TRUE(scripted_.QuestionIds().empty());
}

TEST_F(TreeTransfersTest, ATerminalFileOverAnExistingPcFileAsksFirstAndCancelKeepsBoth)
{
    TerminalTreeView& tree = OpenBoth();
    settings_.deleteAfterReceive = 1; // a drag moves
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"), "SALES.DAT");
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT"), "terminal");
    Click(data);
    const QDir target(PcDir(QStringLiteral("in")));
    const QString pcPath = WritePcFile(target, QStringLiteral("SALES.DAT"), "pc");
    QTreeWidgetItem* folder = OpenPc(target.path());
    ASSERT_TRUE(folder && data);
    const auto pcContent = [&] {
        QFile f(pcPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };

    // A drag (a move here) and a paste of a copy, both answered Cancel.
    scripted_.answers = {Answer::Cancel};
    Drag(tree, Child(data, QStringLiteral("SALES.DAT")), Pc(), folder);
    scripted_.answers.push_back(Answer::Cancel);
    MenuCommand(tree, Child(data, QStringLiteral("SALES.DAT")), kCopy);
    MenuCommand(Pc(), folder, kPaste);
    EXPECT_EQ(scripted_.QuestionIds(), (std::vector<int>{msg::kFileExistsOverwrite, msg::kFileExistsOverwrite}));
    EXPECT_EQ(pcContent(), QByteArray("pc"));
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT")), QByteArray("terminal"));
    EXPECT_EQ(terminal_->Stats().uploadsSent, 0);
    EXPECT_EQ(Deletes(), 0);
    EXPECT_NE(Child(data, QStringLiteral("SALES.DAT")), nullptr);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Copy C:\\DATA\\SALES.DAT Fail!!"),
                                  QStringLiteral("Move C:\\DATA\\SALES.DAT Fail!!")}));

    // OK replaces it, and only then does the move delete on the terminal.
    scripted_.Clear();
    scripted_.answers = {Answer::Ok};
    Drag(tree, Child(data, QStringLiteral("SALES.DAT")), Pc(), folder);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kFileExistsOverwrite});
    EXPECT_EQ(pcContent(), QByteArray("terminal"));
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT")));
    EXPECT_EQ(Log().front(), QStringLiteral("Move C:\\DATA\\SALES.DAT OK!!"));
}

TEST_F(TreeTransfersTest, CutOnTheTerminalAndPasteOnThePcDeletesOnlyAfterAGoodCopy)
{
    TerminalTreeView& tree = OpenBoth();
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"), "SALES.DAT");
    const QString target = PcDir(QStringLiteral("in"));
    // A folder of the file's name stands where the PC file would go: the
    // write fails, and the terminal must keep its file.
    QDir(target).mkpath(QStringLiteral("SALES.DAT"));
    QTreeWidgetItem* folder = OpenPc(target);
    ASSERT_TRUE(folder && data);

    MenuCommand(tree, Child(data, QStringLiteral("SALES.DAT")), kCut);
    MenuCommand(Pc(), folder, kPaste);
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kFileUploadFail});
    EXPECT_EQ(Deletes(), 0);
    EXPECT_TRUE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT")));
    EXPECT_NE(Child(data, QStringLiteral("SALES.DAT")), nullptr);
    EXPECT_EQ(Log().front(), QStringLiteral("Move C:\\DATA\\SALES.DAT Fail!!"));
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 0);

    ASSERT_TRUE(QDir(target).rmdir(QStringLiteral("SALES.DAT")));
    scripted_.Clear();
    MenuCommand(tree, Child(data, QStringLiteral("SALES.DAT")), kCut);
    MenuCommand(Pc(), folder, kPaste);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    QFile pcFile(QDir(target).filePath(QStringLiteral("SALES.DAT")));
    ASSERT_TRUE(pcFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pcFile.readAll(), QByteArray("k"));
    EXPECT_EQ(Deletes(), 1);
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.DAT")));
    EXPECT_EQ(Log().front(), QStringLiteral("Move C:\\DATA\\SALES.DAT OK!!"));
    EXPECT_EQ(ChildTexts(folder), QStringList{QStringLiteral("SALES.DAT")});
    // The paste ends on its target, with nothing left to paste.
    EXPECT_EQ(Pc().currentItem(), folder);
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 0);
    EXPECT_TRUE(frame_->Remote()->Transfers().IsEmpty());
}

TEST_F(TreeTransfersTest, PasteOntoATerminalDiskRootIsRefusedAndIntoAFolderMoves)
{
    TerminalTreeView& tree = OpenBoth();
    const QString pcPath = WritePcFile(QDir(PcDir(QStringLiteral("pc"))), QStringLiteral("FONT.SFT"), "f");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("pc")));
    ASSERT_TRUE(folder && data);

    MenuCommand(Pc(), ChildNamed(folder, QStringLiteral("FONT.SFT")), kCopy);
    MenuCommand(tree, tree.DiskCNode(), kPaste);
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kFirmwareTooOld, msg::kTransmitFalse}));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Copy %1 Fail!!").arg(pcPath)});
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\FONT.SFT")));
    EXPECT_EQ(terminal_->Stats().downloadsStored, 0);
    EXPECT_TRUE(QFile::exists(pcPath));

    // Cut and Paste into a folder: the file arrives, and only then leaves the PC.
    scripted_.Clear();
    MenuCommand(Pc(), ChildNamed(folder, QStringLiteral("FONT.SFT")), kCut);
    MenuCommand(tree, data, kPaste);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\FONT.SFT")), QByteArray("f"));
    EXPECT_FALSE(QFile::exists(pcPath));
    EXPECT_EQ(ChildNamed(folder, QStringLiteral("FONT.SFT")), nullptr);
    EXPECT_EQ(Log().mid(0, 2),
              (QStringList{QStringLiteral("Delete %1 OK!!").arg(pcPath), QStringLiteral("Copy %1 OK").arg(pcPath)}));
    EXPECT_TRUE(Texts(data).contains(QStringLiteral("FONT.SFT")));
    EXPECT_EQ(tree.currentItem(), data);
}

TEST_F(TreeTransfersTest, ACutPcFileLeavesThePcOnlyWhenTheTerminalTookIt)
{
    TerminalTreeView& tree = OpenBoth();
    const QDir pc(PcDir(QStringLiteral("pc")));
    const QString a = WritePcFile(pc, QStringLiteral("A.DAT"), "a");
    const QString b = WritePcFile(pc, QStringLiteral("B.DAT"), "b");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(pc.path());
    ASSERT_TRUE(folder && data);

    ClickNode(Pc(), ChildNamed(folder, QStringLiteral("A.DAT")));
    ClickNode(Pc(), ChildNamed(folder, QStringLiteral("B.DAT")), Qt::ControlModifier);
    // With both marked, Cut on either takes both.
    MenuCommand(Pc(), ChildNamed(folder, QStringLiteral("A.DAT")), kCut);
    ASSERT_EQ(frame_->Remote()->Transfers().PasteReady(), 2);
    // The terminal answers the first file with 11, "defragment disk D: first".
    terminal_->QueueReplies(108, kReplyDefragmentFirst);
    MenuCommand(tree, data, kPaste);

    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kDefragmentFirst});
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_NE(ChildNamed(folder, QStringLiteral("A.DAT")), nullptr);
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(ChildNamed(folder, QStringLiteral("B.DAT")), nullptr);
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\B.DAT")), QByteArray("b"));
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.DAT")));
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Delete %1 OK!!").arg(b), QStringLiteral("Copy %1 OK").arg(b)}));
}

TEST_F(TreeTransfersTest, TheEditKeysGoToTheTreeClickedLast)
{
    TerminalTreeView& tree = OpenBoth();
    const QString pcPath = WritePcFile(QDir(PcDir(QStringLiteral("pc"))), QStringLiteral("LOOK.DAT"), "l");
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    QTreeWidgetItem* folder = OpenPc(PcDir(QStringLiteral("pc")));
    ASSERT_TRUE(folder && data);
    QMenu* menu = frame_->Remote()->Commands().Menu();

    // Ctrl+C copies in the PC tree, whose file was right-clicked last.
    RightClickNode(Pc(), ChildNamed(folder, QStringLiteral("LOOK.DAT")));
    menu->close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 1);
    // Ctrl+V pastes into the terminal folder, right-clicked after it.
    RightClickNode(tree, data);
    menu->close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    SettleAll();
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\LOOK.DAT")), QByteArray("l"));
    EXPECT_TRUE(QFile::exists(pcPath));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Copy %1 OK").arg(pcPath)});
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 0);
}

TEST_F(TreeTransfersTest, PcToPcOntoAnExistingFileAsksBeforeReplacingIt)
{
    OpenBoth();
    const QDir src(PcDir(QStringLiteral("src")));
    const QDir dst(PcDir(QStringLiteral("dst")));
    const QString a = WritePcFile(src, QStringLiteral("A.DAT"), "new");
    const QString b = WritePcFile(src, QStringLiteral("B.DAT"), "b");
    const QString old = WritePcFile(dst, QStringLiteral("A.DAT"), "old");
    // Both folders opened from their common parent, which stays listed.
    QTreeWidgetItem* parent = OpenPc(QDir(dir_.path()).canonicalPath());
    QTreeWidgetItem* from = ChildNamed(parent, QStringLiteral("src"));
    QTreeWidgetItem* to = ChildNamed(parent, QStringLiteral("dst"));
    ASSERT_TRUE(from && to);
    ExpandNode(Pc(), from);
    ExpandNode(Pc(), to);
    WaitForListings(Pc());
    const auto content = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };

    // Copy, Paste, Cancel: both files stay as they were.
    scripted_.answers = {Answer::Cancel};
    MenuCommand(Pc(), ChildNamed(from, QStringLiteral("A.DAT")), kCopy);
    MenuCommand(Pc(), to, kPaste);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kFileExistsOverwrite});
    EXPECT_EQ(content(old), QByteArray("old"));
    EXPECT_EQ(Log().front(), QStringLiteral("Copy %1 Fail!!").arg(a));

    // OK replaces it; a copy leaves the source.
    scripted_.Clear();
    scripted_.answers = {Answer::Ok};
    MenuCommand(Pc(), ChildNamed(from, QStringLiteral("A.DAT")), kCopy);
    MenuCommand(Pc(), to, kPaste);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kFileExistsOverwrite});
    EXPECT_EQ(content(old), QByteArray("new"));
    EXPECT_EQ(content(a), QByteArray("new"));
    EXPECT_EQ(Log().front(), QStringLiteral("Copy %1 OK").arg(a));

    // Dragged within the PC a file moves: gone from its folder, in the other.
    scripted_.Clear();
    Drag(Pc(), ChildNamed(from, QStringLiteral("B.DAT")), Pc(), to);
    EXPECT_TRUE(scripted_.QuestionIds().empty());
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(content(dst.filePath(QStringLiteral("B.DAT"))), QByteArray("b"));
    EXPECT_EQ(ChildNamed(from, QStringLiteral("B.DAT")), nullptr);
    EXPECT_EQ(ChildTexts(to), (QStringList{QStringLiteral("A.DAT"), QStringLiteral("B.DAT")}));
    EXPECT_EQ(Log().front(), QStringLiteral("Move %1 OK!!").arg(b));

    // A move onto an existing file answered Cancel leaves both.
    scripted_.answers = {Answer::Cancel};
    Drag(Pc(), ChildNamed(from, QStringLiteral("A.DAT")), Pc(), to);
    EXPECT_EQ(scripted_.QuestionIds(), std::vector<int>{msg::kFileExistsOverwrite});
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(Log().front(), QStringLiteral("Move %1 Fail!!").arg(a));
    EXPECT_TRUE(frame_->Remote()->Transfers().IsEmpty());
}

DirRecord FileRecord(const char* name, const char* ext)
{
    DirRecord r{};
    std::memcpy(r.name, name, std::min<std::size_t>(8, std::strlen(name)));
    std::memcpy(r.extension, ext, std::min<std::size_t>(3, std::strlen(ext)));
    r.attributes = DirRecord::kFile;
    return r;
}

TEST_F(TreeTransfersTest, ATerminalNameThatWouldLeaveThePcFolderIsRefused)
{
    sim::TerminalConfig config;
    config.extraRecords = std::make_shared<const std::map<QString, std::vector<DirRecord>>>(
        std::map<QString, std::vector<DirRecord>>{{QStringLiteral("C:\\DATA"), {FileRecord("../../X", "DAT")}}});
    TerminalTreeView& tree = OpenBoth(config);
    QTreeWidgetItem* data = TerminalFolder(QStringLiteral("DATA"));
    const QString target = PcDir(QStringLiteral("deep/in"));
    QTreeWidgetItem* folder = OpenPc(target);
    ASSERT_TRUE(folder && data);
    QTreeWidgetItem* hostile = Child(data, QStringLiteral("../../X.DAT"));
    ASSERT_NE(hostile, nullptr);

    Drag(tree, hostile, Pc(), folder);

    ASSERT_EQ(scripted_.MessageTexts().size(), 1);
    EXPECT_TRUE(scripted_.MessageTexts().front().contains(QStringLiteral("../../X.DAT")));
    EXPECT_TRUE(scripted_.MessageTexts().front().contains(QStringLiteral("nothing was written")));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Copy C:\\DATA\\../../X.DAT Fail!!")});
    // Nothing asked of the terminal, nothing written anywhere near the folder.
    EXPECT_EQ(terminal_->Stats().uploadsSent, 0);
    for (const QString& path : {target, PcDir(QStringLiteral("deep")), QDir(dir_.path()).canonicalPath()})
        EXPECT_FALSE(QFile::exists(QDir(path).filePath(QStringLiteral("X.DAT")))) << path.toStdString();
    EXPECT_TRUE(QDir(target).isEmpty());
}

} // namespace
} // namespace quendrel::test
