#include "gui/frame/GuiStartup.h"

#include "base/Clock.h"
#include "base/ProgramIdentity.h"
#include "base/SettingsStore.h"
#include "cradle/SimulatedDfuLibrary.h"
#include "gui/SimulatorPort.h"
#include "gui/frame/GuiPrompts.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SingleInstance.h"

#include <cstdio>

namespace quendrel::gui {

GuiSession::GuiSession() = default;
GuiSession::~GuiSession()
{
    // The frame saves the settings and may still name the simulator's device.
    frame.reset();
}

QString UsageText()
{
    return QStringLiteral("Usage: quendrel [--profile FILE] [--companion DIR] [--simulator]\n"
                          "  --profile FILE   the profile file to read and write (default: QUENDREL_PROFILE,\n"
                          "                   else the per-user profile)\n"
                          "  --companion DIR  the companion program's folder for this run\n"
                          "  --simulator      start the simulated terminal and make it this run's port (the\n"
                          "                   first command that talks to the terminal offers it to connect),\n"
                          "                   and offer a simulated cradle to Upgrade Cradle F/W\n"
                          "  --help, -h       show this help and exit\n"
                          "  --version        show the program's version and exit\n"
                          "A value may also follow an equals sign: --profile=FILE.\n");
}

StartupOptions ParseArguments(const QStringList& arguments, QString* error)
{
    StartupOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // "--profile=FILE" is "--profile FILE"; the value may hold "=" itself.
        const qsizetype eq = arguments[i].startsWith(QLatin1String("--")) ? arguments[i].indexOf(QLatin1Char('=')) : -1;
        const QString a = eq > 0 ? arguments[i].left(eq) : arguments[i];
        const bool takesValue = a == QLatin1String("--profile") || a == QLatin1String("--companion");
        if (eq > 0 && !takesValue) {
            if (error)
                *error = QStringLiteral("%1 takes no value").arg(a);
            return options;
        }
        if (takesValue && eq < 0 && i + 1 >= arguments.size()) {
            if (error)
                *error = QStringLiteral("%1 needs a value").arg(a);
            return options;
        }
        const QString value = !takesValue ? QString() : eq > 0 ? arguments[i].mid(eq + 1) : arguments[++i];
        if (takesValue && value.isEmpty()) {
            // An empty profile or folder would silently mean "the default".
            if (error)
                *error = QStringLiteral("%1 needs a value").arg(a);
            return options;
        }
        if (a == QLatin1String("--profile"))
            options.profile = value;
        else if (a == QLatin1String("--companion"))
            options.companion = value;
        else if (a == QLatin1String("--simulator"))
            options.simulator = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            options.help = true;
        else if (a == QLatin1String("--version"))
            options.version = true;
        else if (error) {
            *error = QStringLiteral("unknown option %1").arg(a);
            return options;
        }
    }
    return options;
}

std::unique_ptr<GuiSession> StartGui(const StartupOptions& options, QString* error)
{
    auto session = std::make_unique<GuiSession>();
    session->store = options.profile.isEmpty() ? std::make_unique<SettingsStore>()
                                               : std::make_unique<SettingsStore>(options.profile);
    // One window per profile: a window already open on it takes this start over.
    session->instance = std::make_unique<SingleInstance>(session->store->Location());
    QStringList handedOver;
    if (options.simulator)
        handedOver << QStringLiteral("--simulator");
    if (session->instance->HandOverOrListen(handedOver)) {
        if (error)
            error->clear();
        return nullptr;
    }
    session->companion = LoadCompanionAndSettings(*session->store, session->settings, options.companion);
    session->simulator = std::make_unique<SimulatorPort>();
    session->guiPrompts = std::make_unique<GuiPrompts>(session->simulator.get());

    MainFrameOptions frameOptions;
    frameOptions.store = session->store.get();
    frameOptions.simulator = session->simulator.get();
    frameOptions.trayAvailable = options.trayAvailable;
    // A run with the simulated terminal has a simulated cradle too, so the
    // cradle upgrade can be tried (Browse, the file check, a whole upgrade)
    // without hardware; the cradle is the one the command-line tool simulates.
    if (options.simulator) {
        session->simulatedCradle = std::make_unique<SimulatedDfuLibrary>();
        session->simulatedCradle->AddDevice(SimulatedDfuOptions{});
        frameOptions.dfuLibrary = session->simulatedCradle.get();
    }
    UserPrompts& dialogs = options.dialogs ? *options.dialogs : *session->guiPrompts;
    session->frame = std::make_unique<MainFrame>(session->settings, session->companion, dialogs,
                                                 SystemClock::Instance(), frameOptions);
    MainFrame& frame = *session->frame;
    session->guiPrompts->SetParentWindow(&frame);
    session->guiPrompts->OnSimulatorChosen([&frame] { frame.KeepSimulatorChoice(); });

    if (options.simulator) {
        QString why;
        const QString device = session->simulator->Start(&why);
        if (device.isEmpty()) {
            if (error)
                *error = QStringLiteral("the simulated terminal did not start: %1").arg(why);
            return nullptr;
        }
        frame.UseSimulatorForThisRun(device);
    } else if (session->settings.useSimulator == 1 && session->settings.portChoice == 1 && SimulatorPort::Available()) {
        // The port chosen last time was the simulated terminal: it is there
        // again, on a pseudo-terminal of its own for this run. When it cannot
        // start, the port dialog offers the ports there are.
        QString why;
        const QString device = session->simulator->Start(&why);
        if (!device.isEmpty())
            frame.UseSimulator(device);
        else
            std::fprintf(stderr, "quendrel: the simulated terminal did not start: %s\n", qPrintable(why));
    }

    // A later start on this profile: the window comes forward, on the
    // simulated terminal when that start asked for it.
    SimulatorPort* simulator = session->simulator.get();
    QObject::connect(session->instance.get(), &SingleInstance::activated, &frame,
                     [&frame, simulator](const QStringList& arguments) {
                         if (arguments.contains(QStringLiteral("--simulator")) && !simulator->Running()) {
                             QString why;
                             const QString device = simulator->Start(&why);
                             if (!device.isEmpty())
                                 frame.UseSimulatorForThisRun(device);
                         }
                         frame.BringForward();
                     });

    // The caption shows the program and its version, never the active window's title.
    frame.setWindowTitle(MainWindowTitle());
    if (options.show)
        frame.show();
    if (session->companion.startInProjectMode)
        frame.SwitchToProjectMode();
    else
        frame.SwitchToRemoteMode();
    // The layout of the last run, else the size the mode needs: the whole
    // project form, or both trees and the log.
    frame.ApplyStartLayout();
    return session;
}

} // namespace quendrel::gui
