// The menus and forms whose texts are translated: their templates and English texts.

#include "res/ResourceTexts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

using namespace quendrel;

namespace {

using Kind = MenuEntry::Kind;

// Checks the menu and form templates and their English texts, with no translation installed.
// Commands() reduces a menu's flat layout to the ids of its items in order, so whole menus can be
// compared as lists of numbers. The tests first prove that each layout is well formed and has its
// texts, then compare the menus with each other, and last look up form texts by control number or
// name. Unknown menus, dialogs and controls are expected to give an empty result, not an error.
std::vector<int> Commands(int menuId)
{
    std::vector<int> ids;
    for (const MenuEntry& e : MenuLayout(menuId)) {
        if (e.kind == Kind::Item)
            ids.push_back(e.commandId);
    }
    return ids;
}

} // namespace

TEST(MenuTemplates, PopupsBalanceAndEveryEntryHasItsText)
{
    for (int menuId : {kProjectMenu, kRemoteMenu, kTrayMenu, kTreeContextMenu}) {
        // The layout is a flat list in which Popup opens a level and EndPopup closes one: Popup,
        // Item, EndPopup gives depths 1, 1 and 0.
        int depth = 0;
        std::set<int> titles;
        for (const MenuEntry& e : MenuLayout(menuId)) {
            if (e.kind == Kind::Popup) {
                ++depth;
                // insert() reports false for an index already seen. Titles are looked up by menu
                // and index alone, so two popups with the same index in one menu would show the
                // same title.
                EXPECT_TRUE(titles.insert(e.titleIndex).second) << menuId;
                EXPECT_FALSE(MenuTitle(menuId, e.titleIndex).isEmpty()) << menuId << " popup " << e.titleIndex;
            } else if (e.kind == Kind::EndPopup) {
                --depth;
                // Checked at every step, because EndPopup followed by Popup passes through -1 and
                // still ends at 0.
                EXPECT_GE(depth, 0) << menuId;
            } else if (e.kind == Kind::Item) {
                EXPECT_FALSE(MenuText(menuId, e.commandId).isEmpty()) << menuId << " item " << e.commandId;
            }
        }
        EXPECT_EQ(depth, 0) << menuId;
    }
    EXPECT_TRUE(MenuLayout(999).empty());
}

TEST(MenuTemplates, RemoteMenuIsTheProjectMenuWithoutAddAndWithHelp)
{
    std::vector<int> project = Commands(kProjectMenu);
    const std::vector<int> remote = Commands(kRemoteMenu);
    // Fatal on purpose: the next line removes the first command unseen, and the comparison means
    // something only if that was 57601.
    ASSERT_EQ(project.front(), 57601);
    project.erase(project.begin());
    // Compares order as well as content, so moving an item in just one of the two menus fails
    // here.
    EXPECT_EQ(remote, project);
    EXPECT_TRUE(MenuText(kRemoteMenu, 57601).isEmpty());
    EXPECT_EQ(MenuText(kProjectMenu, 32775), QStringLiteral("Help Topics"));
    // The same command id has a different text in each menu, so a text must be looked up by menu
    // and id together.
    EXPECT_EQ(MenuText(kRemoteMenu, 32775), QStringLiteral("Help"));
    EXPECT_EQ(MenuText(kProjectMenu, 57665), QStringLiteral("E&xit"));
    EXPECT_EQ(MenuText(kProjectMenu, 32792), QStringLiteral("Format  C:"));
    EXPECT_EQ(MenuTitle(kRemoteMenu, 3), QStringLiteral("Select Connect Port"));
    EXPECT_EQ(Commands(kTrayMenu), (std::vector<int>{32794, 32795}));
    EXPECT_EQ(MenuText(kTrayMenu, 32795), QStringLiteral("Exit"));
    EXPECT_EQ(Commands(kTreeContextMenu), (std::vector<int>{32783, 32787, 32789, 32788, 32790, 32820}));
    EXPECT_EQ(MenuText(kTreeContextMenu, 32820), QStringLiteral("Properties"));
}

TEST(FormTexts, ComPortAndUsbSelect)
{
    using namespace dialog_control;
    struct Case {
        int dialog;
        int control;
        const char* text;
    };
    // Control numbers count only within their dialog: kOk reads "Connect" in two of them and "OK"
    // in the properties. The rows with 999 ask for an unknown control and an unknown dialog, and
    // both expect empty text.
    const Case cases[] = {
        {kComPortDialog, kCaption, "COM Port Setting"},
        {kComPortDialog, kStatic, "Options"},
        {kComPortDialog, 417, "Por&t:"},
        {kComPortDialog, 418, "&Baud Rate:"},
        {kComPortDialog, 419, "&Data Bits:"},
        {kComPortDialog, 420, "&Parity:"},
        {kComPortDialog, 421, "&Stop Bits:"},
        {kComPortDialog, kOk, "Connect"},
        {kComPortDialog, kCancel, "Offline"},
        {kUsbSelectDialog, kCaption, "USB Select"},
        {kUsbSelectDialog, kStatic, "USB Select"},
        {kUsbSelectDialog, kOk, "Connect"},
        {kUsbSelectDialog, kCancel, "Offline"},
        {kUsbSelectDialog, 1028, ""},
        {kPropertiesDialog, kCaption, "Properties"},
        {kPropertiesDialog, kOk, "OK"},
        {kPropertiesDialog, 1037, "Name:"},
        {kPropertiesDialog, 1039, "Location:"},
        {kPropertiesDialog, 1041, "Date:"},
        {kComPortDialog, 999, ""},
        {kProjectForm, 1000, "Project :"},
        {kProjectForm, 57664, "About"},
        {kTerminalStatusDialog, kCaption, "Terminal Status"},
        {kTerminalStatusDialog, 1025, "Ver."},
        {kDataReceiveDialog, kCaption, "Data Recceive"},
        {kDataReceiveDialog, 1043, "Add <Carriage-Return> character"},
        {kDataReceiveDialog, 1, "Receive"},
        {kFolderPickerDialog, 1060, "Path:"},
        {999, kCaption, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogText(c.dialog, c.control), QString::fromUtf8(c.text)) << c.dialog << '/' << c.control;
    // The controls without a number of their own, by name.
    EXPECT_EQ(DialogText(kTerminalStatusDialog, "bytes"), QStringLiteral("bytes"));
    EXPECT_EQ(DialogText(kTerminalStatusDialog, "discD"), QStringLiteral("Disc D:"));
    EXPECT_EQ(DialogText(kDataReceiveDialog, "overwrite"), QStringLiteral("New/Overwrite"));
    EXPECT_EQ(DialogText(kDataReceiveDialog, "path"), QStringLiteral("Path :"));
    // An unknown name gives an empty string, just as an unknown number does above.
    EXPECT_EQ(DialogText(kDataReceiveDialog, "nosuch"), QString());
}
