#pragma once
// The window program's start-up: the profile and the companion's values, the
// main frame with both mode windows, the title, and the start in project mode
// when the companion's "Praxset.ini" was read, else in remote mode.

#include "base/AppSettings.h"
#include "base/Companion.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace quendrel {
class SimulatedDfuLibrary;
class SettingsStore;
class UserPrompts;
} // namespace quendrel

namespace quendrel::gui {

class GuiPrompts;
class MainFrame;
class SimulatorPort;
class SingleInstance;

struct StartupOptions {
    QString profile;        // --profile FILE (else QUENDREL_PROFILE, else the per-user profile)
    QString companion;      // --companion DIR: the companion's folder for this run
    bool simulator = false; // --simulator: the simulated terminal, started at once and chosen
    bool help = false;
    bool version = false;
    // For tests: the dialog side of the prompts (else message boxes and
    // dialogs), whether there is a notification area, and whether to show.
    UserPrompts* dialogs = nullptr;
    std::optional<bool> trayAvailable;
    bool show = true;
};

// Everything one run of the window program owns. The frame goes first, and
// writes the settings back as it goes.
struct GuiSession {
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<SettingsStore> store;
    AppSettings settings;
    CompanionValues companion;
    std::unique_ptr<SimulatorPort> simulator;
    // With --simulator: a simulated cradle in DFU reach, for Upgrade Cradle F/W.
    std::unique_ptr<SimulatedDfuLibrary> simulatedCradle;
    std::unique_ptr<GuiPrompts> guiPrompts;
    std::unique_ptr<MainFrame> frame;
    GuiSession();
    ~GuiSession();
};

// Reads the command line (without the program name); an error text for a bad one.
StartupOptions ParseArguments(const QStringList& arguments, QString* error);
QString UsageText();

// Starts the program; nothing and an error text when it cannot start, and
// nothing with an empty error when a window on the same profile took the
// start over (it comes forward; this run has nothing more to do).
std::unique_ptr<GuiSession> StartGui(const StartupOptions& options, QString* error);

} // namespace quendrel::gui
