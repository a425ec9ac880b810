#pragma once
// The command ids of the menus, the toolbar and the tray menu. They double as
// the string-table ids of the commands' status-bar prompts and tooltips
// (CommandPrompt, CommandTooltip).

namespace quendrel::gui {

enum CommandId : int {
    kCmdAddProject = 57601,         // File > Add (Ctrl+O)
    kCmdReceive = 32770,            // File > Receive, toolbar
    kCmdExit = 57665,               // File > Exit
    kCmdProjectMode = 32771,        // View > Project Mode
    kCmdRemoteMode = 32772,         // View > Remote Mode
    kCmdPortUsb = 32815,            // Setup > Select Connect Port > USB
    kCmdPortSerial = 32816,         // Setup > Select Connect Port > Serial port
    kCmdSetting = 32786,            // Setup > Setting
    kCmdAddCarriageReturn = 32818,  // Setup > Receive Setup > Add <Carriage-Return>
    kCmdAddLineFeed = 32819,        // Setup > Receive Setup > Add <Line-Feed>
    kCmdDeleteAfterReceive = 32826, // Setup > Receive Setup > Delete File
    kCmdDaemonToggle = 32784,       // Setup > Daemon Setup > Daemon start / stop
    kCmdDaemonSetup = 32785,        // Setup > Daemon Setup > Setup
    kCmdFormatC = 32792,            // Tool > Format  C:
    kCmdFormatD = 32793,            // Tool > Format  D:
    kCmdFirmwareUpdate = 32774,     // Tool > F/W Update
    kCmdFirmwareToolbar = 32781,    // toolbar: the same as F/W Update
    kCmdCradleUpgrade = 32797,      // Tool > Upgrade Cradle F/W
    kCmdDefragD = 32791,            // Tool > Defrag Disk D
    kCmdLanguageSupport = 32780,    // Tool > Language Support
    kCmdHelpTopics = 32775,         // Help > Help Topics
    kCmdAbout = 32773,              // Help > About
    kCmdCradleVersion = 32796,      // Help > Cradle Version
    kCmdAddProjectToolbar = 32776,  // toolbar (project mode): Add a new project
    kCmdTrayShow = 32794,           // tray menu: Show
    kCmdTrayExit = 32795,           // tray menu: Exit
    kCmdAppAbout = 57664,           // About, from the project view's button
    // The trees' context menu; Cut, Copy and Paste are also the window's edit keys.
    kCmdCut = 32783,        // Cut (Ctrl+X)
    kCmdCopy = 32787,       // Copy (Ctrl+C)
    kCmdPaste = 32788,      // Paste (Ctrl+V)
    kCmdDelete = 32789,     // Delete (the Delete key of each tree)
    kCmdFormat = 32790,     // Format, on a disk of the terminal tree
    kCmdProperties = 32820, // Properties, of a terminal disk, folder or file
};

} // namespace quendrel::gui
