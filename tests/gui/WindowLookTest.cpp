// What every window shares for its user: dialogs with a close box and no
// minimize or maximize box, every control with an accessible name and role,
// and message boxes wide enough for their title.

#include "gui/WindowLook.h"
#include "AccessibleControls.h"
#include "GuiFixture.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/ComPortDialog.h"
#include "gui/dialogs/CradleVersionDialog.h"
#include "gui/dialogs/DataReceiveDialog.h"
#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/ProgressWindow.h"
#include "gui/dialogs/TerminalStatusDialog.h"
#include "gui/dialogs/UsbSelectDialog.h"
#include "gui/frame/FrameStatusBar.h"
#include "gui/remote/PropertiesDialog.h"
#include "link/TtyInfo.h"
#include "ops/remote/TerminalProperties.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <string>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class WindowLookTest : public GuiFixture {};

TEST_F(WindowLookTest, DialogsHaveACloseBoxOnlyAndEveryControlANameAndRole)
{
    ScriptedPrompts prompts;
    TtyInfo tty;
    AppSettings settings;
    TerminalProperties file;
    file.propType = kPropFile;
    file.fullPath = QStringLiteral("C:\\DATA\\A.TXT");
    file.name = QStringLiteral("A.TXT");
    // The progress window alone has no close box: nothing it shows can be cancelled.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"About", [] { return std::make_unique<AboutDialog>(); }},
        {"Cradle Version", [] { return std::make_unique<CradleVersionDialog>(12, QStringLiteral("1.2")); }},
        {"Help", [] { return std::make_unique<HelpDialog>(); }},
        {"Progress", [] { return std::make_unique<ProgressWindow>(); }},
        {"COM Port Setting",
         [&] {
             return std::make_unique<ComPortDialog>(tty, QStringList{QStringLiteral("/dev/ttyS0")}, QString(),
                                                    QString());
         }},
        {"USB Select",
         [] { return std::make_unique<UsbSelectDialog>(QStringList{QStringLiteral("/dev/ttyUSB0")}, 0); }},
        {"Properties", [&] { return std::make_unique<PropertiesDialog>(file); }},
        {"Terminal Status", [] { return std::make_unique<TerminalStatusDialog>(); }},
        {"Data Receive",
         [&] { return std::make_unique<DataReceiveDialog>(settings, dir_.path() + QStringLiteral("/"), prompts); }},
        {"Folder picker", [&] { return std::make_unique<FolderPickerDialog>(dir_.path(), prompts); }},
    };
    for (const auto& [what, make] : dialogs) {
        SCOPED_TRACE(what);
        std::unique_ptr<QDialog> dialog = make();
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), std::string(what) != "Progress");
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        ExpectEveryControlAccessible(*dialog);
    }
}

TEST_F(WindowLookTest, EveryControlOfTheMainWindowHasANameAndRole)
{
    MainFrame& frame = MakeFrame();
    frame.SwitchToRemoteMode();
    EXPECT_FALSE(ExpectEveryControlAccessible(frame).isEmpty());
    frame.SwitchToProjectMode();
    EXPECT_FALSE(ExpectEveryControlAccessible(frame).isEmpty());
}

TEST_F(WindowLookTest, AMessageBoxIsWideEnoughForItsWholeTitle)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quendrel"), QStringLiteral("OK"), QMessageBox::Ok);
    KeepTitleVisible(box);
    box.show();
    const int title = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    EXPECT_GT(box.width(), title + 100);
}

// A prompt longer than a narrow window's first pane ends in "…" instead of
// stopping mid-letter, and the window keeps its width.
TEST_F(WindowLookTest, ALongStatusTextIsCutWithAnEllipsisNotMidLetter)
{
    MainFrame& frame = MakeFrame();
    frame.resize(380, 380);
    frame.show();
    const QString longText = QStringLiteral("Download the Language Resource file for the main menu");
    frame.Prompts().SetStatusText(longText);
    QApplication::processEvents();
    EXPECT_EQ(frame.width(), 380);
    const QString shown = frame.StatusPanes()->ShownText();
    EXPECT_EQ(frame.StatusPanes()->Text(), longText);
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longText.startsWith(shown.chopped(1))) << shown.toStdString();
    // Wide enough, the whole text shows.
    frame.resize(900, 380);
    QApplication::processEvents();
    EXPECT_EQ(frame.StatusPanes()->ShownText(), longText);
}

} // namespace
} // namespace quendrel::test
