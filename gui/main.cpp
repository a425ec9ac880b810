// quendrel: the window program.

#include "base/ProgramIdentity.h"
#include "gui/frame/GuiStartup.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SignalExit.h"

#include <QApplication>

#include <cstdio>

namespace {

// Help and the version are answered before the window system is opened, so
// they work where there is no display (over ssh, when the manual pages are
// made). Where no display can be reached at all, a usage error and the start
// itself are answered here too, instead of Qt's abort on the missing display.
// Returns -1 when the window program is to start.
int AnswerWithoutAWindow(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const quendrel::gui::StartupOptions options = quendrel::gui::ParseArguments(arguments, &error);
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!error.isEmpty()) {
        // Anything this parser does not know may be one of Qt's own options
        // (-platform, -style): with a display, those are judged once the
        // application has taken them out.
        if (!noDisplay)
            return -1;
        std::fputs(qPrintable(error + QLatin1Char('\n') + quendrel::gui::UsageText()), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(quendrel::gui::UsageText()), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", qPrintable(quendrel::MainWindowTitle()));
        return 0;
    }
    if (noDisplay) {
        std::fputs("quendrel: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set);\n"
                   "quendrel-cli does every job without one.\n",
                   stderr);
        return 1;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int answered = AnswerWithoutAWindow(argc, argv); answered >= 0)
        return answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(quendrel::kProgramName));
    QApplication::setApplicationVersion(quendrel::VersionText());
    // The installed desktop entry (packaging/desktop): a desktop matches the
    // window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.veldanor.Quendrel"));
    // The window may be hidden behind the tray icon while dialogs come and go:
    // the program ends when the main frame closes, not when a window does.
    QApplication::setQuitOnLastWindowClosed(false);

    QString error;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const quendrel::gui::StartupOptions options = quendrel::gui::ParseArguments(arguments, &error);
    // Asked-for help goes to standard output, as with every GNU program; a usage
    // error and the help after it to standard error.
    if (!error.isEmpty()) {
        std::fputs(qPrintable(error + QLatin1Char('\n') + quendrel::gui::UsageText()), stderr);
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(
            qPrintable(options.help ? quendrel::gui::UsageText() : quendrel::MainWindowTitle() + QLatin1Char('\n')),
            stdout);
        return 0;
    }
    std::unique_ptr<quendrel::gui::GuiSession> session = quendrel::gui::StartGui(options, &error);
    if (!session) {
        // Handed over to the window already open on this profile.
        if (error.isEmpty())
            return 0;
        std::fprintf(stderr, "quendrel: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(session->frame.get(), &quendrel::gui::MainFrame::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    quendrel::gui::SignalExit signalExit(*session->frame);
    const int status = QApplication::exec();
    // A further signal while the frame goes (it writes the settings) is
    // ignored, not fatal.
    signalExit.ForgetFrame();
    session.reset();
    return status;
}
