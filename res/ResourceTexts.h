#pragma once
// The texts of the translated menus (131 project mode, 132 remote mode, 145 the
// tray menu, 159 the context menu of the remote-mode trees), of the translated
// forms (401 "COM Port Setting", 160 "USB Select", 161 "Properties", 144 the
// folder picker's strip, 140 "Daemon Setup", 403 "Upgrade Cradle Firmware",
// 138 the project form, 137 "Terminal Status", 152 "Data Recceive") and the
// program's own texts beyond them. They are not string-table entries, so each
// has a text key of its own ("menu.131.32770", "menu.131.popup.0",
// "dlg.401.417", "text.port.simulator") under which the translation files carry
// it; English is built in and is the fallback.

#include <QString>

#include <vector>

namespace quendrel {

constexpr int kProjectMenu = 131;
constexpr int kRemoteMenu = 132;
constexpr int kTrayMenu = 145;
constexpr int kTreeContextMenu = 159;

constexpr int kComPortDialog = 401;
constexpr int kUsbSelectDialog = 160;
constexpr int kPropertiesDialog = 161;
constexpr int kFolderPickerDialog = 144;
constexpr int kDaemonSetupDialog = 140;
constexpr int kCradleUpgradeDialog = 403;
constexpr int kProjectForm = 138;
constexpr int kTerminalStatusDialog = 137;
constexpr int kDataReceiveDialog = 152;

// Control ids of the forms that carry no number of their own.
namespace dialog_control {
constexpr int kCaption = 0; // the window title
constexpr int kOk = 1;      // "Connect" (401, 160), "OK" (161)
constexpr int kCancel = 2;  // "Offline"
// The unnumbered static texts in template order: the first is "static" (the
// group "Options" of 401, the label "USB Select" of 160, the group "Terminal
// File" of 140, the label "DFU       :" of 403), the n-th "static.n".
constexpr int kStatic = -1;
constexpr int StaticText(int n)
{
    return -n;
}
} // namespace dialog_control

// One step of a menu template, in order: a popup opens (titleIndex names its
// title), items and separators follow, and the popup closes.
struct MenuEntry {
    enum class Kind { Popup, EndPopup, Item, Separator };
    Kind kind;
    int commandId = 0;         // Item
    int titleIndex = -1;       // Popup
    const char* shortcut = ""; // Item: a key sequence in portable form ("Ctrl+O"), or empty
};

// The template of menu 131, 132, 145 or 159 (empty for any other id). The tray
// menu and the trees' context menu are plain lists of items.
const std::vector<MenuEntry>& MenuLayout(int menuId);

// An item's text in the interface language ("Receive", "E&xit"); empty when the
// menu has no such item.
QString MenuText(int menuId, int commandId);
// The title of a menu's popup, numbered in template order: 0 "File", 1 "View",
// 2 "Setup", 3 "Select Connect Port", 4 "Receive Setup", 5 "Daemon Setup",
// 6 "Tool", 7 "Help"; empty for an index the menu lacks.
QString MenuTitle(int menuId, int index);
// A control's text in the interface language (for a list, the text of its
// label); empty when the form has no such control.
QString DialogText(int dialogId, int controlId);
// The item of a list the form fills itself (the parity list of 401 under its
// label 420, the interval list 1049 of 140), in the interface language; empty
// past the last item.
QString DialogListItem(int dialogId, int controlId, int index);

// The program's own texts outside the string table, menus and forms (hints,
// notices, the simulated terminal's port name), by key ("text.port.simulator"),
// in the interface language.
QString ProgramText(const char* key);
// The text of a control without a number of its own, by its key name
// ("dlg.137.total": DialogText(137, "total")); empty when the form has none.
QString DialogText(int dialogId, const char* controlName);

// Every text of this kind: its key and its English text, in key order as the
// tables list them. Translation files carry exactly these keys.
struct ResourceText {
    const char* key;
    const char* english;
};
const std::vector<ResourceText>& ResourceTexts();

// The text of a key in the interface language, English when no translation has
// it; empty for an unknown key.
QString ResourceTextFor(const char* key);

} // namespace quendrel
