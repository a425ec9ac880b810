// The window's layout: kept in the profile across a restart (size, place,
// splitters), put back on a screen that is there, a usable first size for
// remote mode, and the tray's Show returning the window where it was.

#include "GuiFixture.h"

#include "gui/frame/WindowLayout.h"
#include "gui/remote/MessageView.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/RemoteFrame.h"

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace quendrel::test {
namespace {

using gui::MainFrame;

class WindowLayoutTest : public GuiFixture {
protected:
    // Ends the run as the program does (the frame writes the profile) and
    // starts the next on the same profile, laid out as start-up does.
    MainFrame& Restart()
    {
        frame_.reset();
        MainFrame& frame = MakeFrame();
        frame.SwitchToRemoteMode();
        frame.ApplyStartLayout();
        frame.show();
        QCoreApplication::processEvents();
        return frame;
    }

    // Drags a splitter's handle by the given distance, as the user does.
    static void DragHandle(QSplitter* splitter, QPoint by)
    {
        QWidget* handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + by);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + by);
    }

    static double FirstShare(const QSplitter* splitter)
    {
        const QList<int> sizes = splitter->sizes();
        return double(sizes[0]) / (sizes[0] + sizes[1]);
    }
};

TEST_F(WindowLayoutTest, ARestartKeepsSizePlaceAndTheSplittersTheUserSet)
{
    MainFrame& frame = MakeFrame();
    frame.SwitchToRemoteMode();
    frame.show();
    frame.setGeometry(40, 30, 700, 500);
    QCoreApplication::processEvents();
    DragHandle(frame.Remote()->Inner(), QPoint(-150, 0));
    DragHandle(frame.Remote()->Outer(), QPoint(0, 80));
    const double left = FirstShare(frame.Remote()->Inner());
    const double top = FirstShare(frame.Remote()->Outer());
    ASSERT_LT(left, 0.35);
    ASSERT_GT(top, 0.6);
    // The split the user made survives a resize, instead of going back to halves.
    frame.resize(720, 520);
    QCoreApplication::processEvents();
    EXPECT_NEAR(FirstShare(frame.Remote()->Inner()), left, 0.02);
    frame.setGeometry(40, 30, 700, 500);
    QCoreApplication::processEvents();
    const QRect geometry = frame.geometry();

    MainFrame& again = Restart();
    EXPECT_EQ(again.geometry(), geometry);
    EXPECT_NEAR(FirstShare(again.Remote()->Inner()), left, 0.02);
    EXPECT_NEAR(FirstShare(again.Remote()->Outer()), top, 0.02);
}

TEST_F(WindowLayoutTest, AWindowKeptOffEveryScreenComesBackOnOne)
{
    MainFrame& frame = MakeFrame();
    frame.show();
    frame.setGeometry(5000, 4000, 600, 400);
    QCoreApplication::processEvents();
    MainFrame& again = Restart();
    EXPECT_EQ(again.size(), QSize(600, 400));
    const QRect screen = again.screen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(again.frameGeometry()))
        << again.frameGeometry().x() << "," << again.frameGeometry().y();
}

TEST_F(WindowLayoutTest, RemoteModeFirstOpensWithTreesAndLogUsable)
{
    MainFrame& frame = MakeFrame();
    frame.resize(377, 355);
    frame.SwitchToRemoteMode();
    frame.ApplyStartLayout();
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_GE(frame.PcTree()->width(), 300);
    EXPECT_GE(frame.Log()->height(), 100);
    EXPECT_LE(frame.width(), frame.screen()->availableGeometry().width());
}

TEST_F(WindowLayoutTest, TheTraysShowPutsTheWindowBackWhereItWas)
{
    MainFrame& frame = MakeFrame(true);
    frame.show();
    frame.setGeometry(60, 50, 640, 480);
    QCoreApplication::processEvents();
    const QRect before = frame.geometry();
    frame.HideForDaemon();
    ASSERT_FALSE(frame.isVisible());
    // The window manager may place a window shown again elsewhere.
    frame.move(0, 0);
    frame.ShowFromTray();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.geometry(), before);
}

} // namespace
} // namespace quendrel::test
