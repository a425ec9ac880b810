// quendrel: the window program.

#include "base/ProgramIdentity.h"
#include "gui/GuiStartup.h"
#include "gui/MainFrame.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(quendrel::kProgramName));
    QApplication::setApplicationVersion(quendrel::VersionText());
    // The window may be hidden behind the tray icon while dialogs come and go:
    // the program ends when the main frame closes, not when a window does.
    QApplication::setQuitOnLastWindowClosed(false);

    QString error;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const quendrel::gui::StartupOptions options = quendrel::gui::ParseArguments(arguments, &error);
    if (!error.isEmpty() || options.help) {
        std::fputs(qPrintable(error.isEmpty() ? quendrel::gui::UsageText()
                                              : error + QLatin1Char('\n') + quendrel::gui::UsageText()),
                   stderr);
        return error.isEmpty() ? 0 : 2;
    }
    std::unique_ptr<quendrel::gui::GuiSession> session = quendrel::gui::StartGui(options, &error);
    if (!session) {
        std::fprintf(stderr, "quendrel: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(session->frame.get(), &quendrel::gui::MainFrame::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int status = QApplication::exec();
    session.reset();
    return status;
}
