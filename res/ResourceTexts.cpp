/*
 * Supplies the program's menu layouts and the texts of its menus, dialogs and messages. Texts are
 * found by a dotted key: the public functions build one from numeric ids or take it ready made,
 * and Lookup turns it into the installed translation or, failing that, the English text of the
 * table. Nothing translated is stored here, so a text fetched after the translators change is in
 * the new language, while one fetched earlier must be fetched again. Layouts hold only ids and
 * title indexes; their texts come from MenuText and MenuTitle, given the same menu id.
 */
#include "res/ResourceTexts.h"

#include <QByteArray>
#include <QCoreApplication>

namespace quendrel {

namespace {

using Kind = MenuEntry::Kind;

// English texts of menus 131, 132, 145 and 159, of forms 401, 160, 161, 144, 140,
// 403, 138, 137 and 152 and of the program's own texts, verbatim.
const std::vector<ResourceText> kTexts = {
    {"menu.131.popup.0", "File"},
    {"menu.131.popup.1", "View"},
    {"menu.131.popup.2", "Setup"},
    {"menu.131.popup.3", "Select Connect Port"},
    {"menu.131.popup.4", "Receive Setup"},
    {"menu.131.popup.5", "Daemon Setup"},
    {"menu.131.popup.6", "Tool"},
    {"menu.131.popup.7", "Help"},
    {"menu.131.57601", "Add"},
    {"menu.131.32770", "Receive"},
    {"menu.131.57665", "E&xit"},
    {"menu.131.32771", "Project Mode"},
    {"menu.131.32772", "Remote Mode"},
    {"menu.131.32815", "USB"},
    {"menu.131.32816", "Serial port"},
    {"menu.131.32786", "Setting"},
    {"menu.131.32818", "Add <Carriage-Return>"},
    {"menu.131.32819", "Add <Line-Feed>"},
    {"menu.131.32826", "Delete File"},
    {"menu.131.32784", "Daemon start"},
    {"menu.131.32785", "Setup"},
    {"menu.131.32792", "Format  C:"},
    {"menu.131.32793", "Format  D:"},
    {"menu.131.32774", "F/W Update"},
    {"menu.131.32797", "Upgrade Cradle F/W"},
    {"menu.131.32791", "Defrag Disk D"},
    {"menu.131.32780", "Language Support"},
    {"menu.131.32775", "Help Topics"},
    {"menu.131.32773", "About"},
    {"menu.131.32796", "Cradle Version"},
    {"menu.132.popup.0", "File"},
    {"menu.132.popup.1", "View"},
    {"menu.132.popup.2", "Setup"},
    {"menu.132.popup.3", "Select Connect Port"},
    {"menu.132.popup.4", "Receive Setup"},
    {"menu.132.popup.5", "Daemon Setup"},
    {"menu.132.popup.6", "Tool"},
    {"menu.132.popup.7", "Help"},
    {"menu.132.32770", "Receive"},
    {"menu.132.57665", "E&xit"},
    {"menu.132.32771", "Project Mode"},
    {"menu.132.32772", "Remote Mode"},
    {"menu.132.32815", "USB"},
    {"menu.132.32816", "Serial port"},
    {"menu.132.32786", "Setting"},
    {"menu.132.32818", "Add <Carriage-Return>"},
    {"menu.132.32819", "Add <Line-Feed>"},
    {"menu.132.32826", "Delete File"},
    {"menu.132.32784", "Daemon start"},
    {"menu.132.32785", "Setup"},
    {"menu.132.32792", "Format  C:"},
    {"menu.132.32793", "Format  D:"},
    {"menu.132.32774", "F/W Update"},
    {"menu.132.32797", "Upgrade Cradle F/W"},
    {"menu.132.32791", "Defrag Disk D"},
    {"menu.132.32780", "Language Support"},
    {"menu.132.32775", "Help"},
    {"menu.132.32773", "About"},
    {"menu.132.32796", "Cradle Version"},
    {"menu.145.32794", "Show"},
    {"menu.145.32795", "Exit"},
    {"menu.159.32783", "Cut"},
    {"menu.159.32787", "Copy"},
    {"menu.159.32789", "Delete"},
    {"menu.159.32788", "Paste"},
    {"menu.159.32790", "Format"},
    {"menu.159.32820", "Properties"},
    {"dlg.401.caption", "COM Port Setting"},
    {"dlg.401.static", "Options"},
    {"dlg.401.417", "Por&t:"},
    {"dlg.401.418", "&Baud Rate:"},
    {"dlg.401.419", "&Data Bits:"},
    {"dlg.401.420", "&Parity:"},
    {"dlg.401.421", "&Stop Bits:"},
    {"dlg.401.1", "Connect"},
    {"dlg.401.2", "Offline"},
    {"dlg.160.caption", "USB Select"},
    {"dlg.160.static", "USB Select"},
    {"dlg.160.1", "Connect"},
    {"dlg.160.2", "Offline"},
    {"dlg.161.caption", "Properties"},
    {"dlg.161.1", "OK"},
    {"dlg.161.1037", "Name:"},
    {"dlg.161.1038", "Type:"},
    {"dlg.161.1039", "Location:"},
    {"dlg.161.1040", "Size:"},
    {"dlg.161.1041", "Date:"},
    {"dlg.144.1060", "Path:"},
    {"dlg.144.1059", "OK"},
    {"dlg.401.420.0", "None"},
    {"dlg.401.420.1", "Odd"},
    {"dlg.401.420.2", "Even"},
    {"dlg.140.caption", "Daemon Setup"},
    {"dlg.140.static", "Terminal File"},
    {"dlg.140.static.2", "Save Path"},
    {"dlg.140.1058", "...."},
    {"dlg.140.1027", "File 1"},
    {"dlg.140.1029", "File 2"},
    {"dlg.140.1031", "File 3"},
    {"dlg.140.1033", "File 4"},
    {"dlg.140.1035", "File 5"},
    {"dlg.140.1037", "File 6"},
    {"dlg.140.1039", "File 7"},
    {"dlg.140.1041", "File 8"},
    {"dlg.140.1043", "File 9"},
    {"dlg.140.1045", "File 10"},
    {"dlg.140.static.3", "Daemon Time"},
    {"dlg.140.1047", "Detecting"},
    {"dlg.140.1049.0", "10 sec."},
    {"dlg.140.1049.1", "20 sec."},
    {"dlg.140.1049.2", "30 sec."},
    {"dlg.140.1049.3", "1 min."},
    {"dlg.140.1049.4", "2 min."},
    {"dlg.140.1049.5", "3 min."},
    {"dlg.140.static.4", "per interval time"},
    {"dlg.140.1048", "When"},
    {"dlg.140.1050", "First"},
    {"dlg.140.1052", "Second"},
    {"dlg.140.1054", "Third"},
    {"dlg.140.1", "OK"},
    {"dlg.140.2", "Cancel"},
    {"dlg.403.caption", "Upgrade Cradle Firmware"},
    {"dlg.403.static", "DFU       :"},
    {"dlg.403.static.2", "Filename:"},
    {"dlg.403.1072", "Browse"},
    {"dlg.403.1074", "Upgrade"},
    {"dlg.403.1075", "Cancel"},
    {"text.port.simulator", "Simulated terminal"},
    {"text.toolbar", "Toolbar"},
    {"text.notray", "The desktop has no notification area: the window is minimized while the daemon runs."},
    {"text.hint.nousb", "No USB-serial device is present: connect the cradle's USB cable, or choose Setup > Select "
                        "Connect Port > Serial port."},
    {"text.hint.dialout", "This user may not open the port: add the user to the group dialout (sudo adduser $USER "
                          "dialout) and log in again."},
    {"text.pane.log", "Message log"},
    {"text.daemon.nofile",
     "At the clock %1,the daemon had no file to fetch: choose its files in Setup > Daemon Setup > Setup."},
    {"text.defrag.done", "Disk D: is defragmented."},
    {"text.defrag.unformatted", "Disk D: is not formatted: nothing to defragment."},
    {"text.defrag.backupfailed", "Defragmenting disk D: stopped before the format: its files are as they were."},
    {"text.defrag.formatfailed", "The terminal did not format disk D:; its files were sent back."},
    {"text.defrag.restoreincomplete", "Disk D: is defragmented, but not every file went back to it."},
    {"text.menu.recent", "Recent &Projects"},
    {"text.project.program", "Program:"},
    {"text.project.font", "Font:"},
    {"text.project.lookup", "Lookup File:"},
    {"text.project.data", "Data File:"},
    {"text.cancel.partial", "Cancelled: the terminal may keep part of %1; delete it there."},
    {"text.defrag.cancelled", "Defragmenting disk D: was cancelled before the format: its files are as they were."},
    {"text.log.copy", "&Copy"},
    {"text.log.selectall", "Select &All"},
    {"text.log.clear", "C&lear"},
    {"text.log.saveas", "&Save As..."},
    {"text.log.savetitle", "Save the message log"},
    {"text.log.filter", "Text files (*.txt);;All files (*)"},
    {"text.log.savefailed", "The message log could not be written to %1: %2"},
    {"dlg.138.1000", "Project :"},
    {"dlg.138.1022", "Add"},
    {"dlg.138.1024", "Remove"},
    {"dlg.138.57664", "About"},
    {"dlg.138.1001", "Status"},
    {"dlg.138.1002", "Send"},
    {"dlg.138.1003", "Receive"},
    {"dlg.138.1004", "Setup"},
    {"dlg.137.caption", "Terminal Status"},
    {"dlg.137.terminal", "Terminal"},
    {"dlg.137.firmware", "Firmware Ver.:"},
    {"dlg.137.1025", "Ver."},
    {"dlg.137.discC", "Disc C:"},
    {"dlg.137.discD", "Disc D:"},
    {"dlg.137.total", "Total Space:"},
    {"dlg.137.used", "Used Space:"},
    {"dlg.137.free", "Free Space:"},
    {"dlg.137.bytes", "bytes"},
    {"dlg.137.1", "OK"},
    {"dlg.152.caption", "Data Recceive"},
    {"dlg.152.file", "File:"},
    {"dlg.152.filemode", "File mode:"},
    {"dlg.152.append", "Append"},
    {"dlg.152.overwrite", "New/Overwrite"},
    {"dlg.152.path", "Path :"},
    {"dlg.152.1062", "..."},
    {"dlg.152.1043", "Add <Carriage-Return> character"},
    {"dlg.152.1049", "Add <Line-feed> character"},
    {"dlg.152.1042", "After receive file Delete it in Terminal"},
    {"dlg.152.1", "Receive"},
    {"dlg.152.2", "Cancel"},
};

// Opens a submenu: the entries that follow belong to it until the matching End(). The title is
// kept as an index for MenuTitle, since a popup has no command id; 0 stands in that field.
MenuEntry Popup(int titleIndex)
{
    return MenuEntry{Kind::Popup, 0, titleIndex, ""};
}
// Closes the popup opened last that is still open. The -1 marks an entry without a title index.
MenuEntry End()
{
    return MenuEntry{Kind::EndPopup, 0, -1, ""};
}
// Holds no text, only the command id to pass to MenuText. That lets one layout serve two menus
// whose wording differs: 32775 reads "Help Topics" in menu 131 and "Help" in menu 132.
MenuEntry Item(int commandId, const char* shortcut = "")
{
    return MenuEntry{Kind::Item, commandId, -1, shortcut};
}
MenuEntry Separator()
{
    return MenuEntry{Kind::Separator, 0, -1, ""};
}

// The project-mode menu; the remote-mode menu is the same without "Add".
std::vector<MenuEntry> FrameMenu(bool withAdd)
{
    // The nested menu is written as a flat list, so its shape rests on order alone: every Popup
    // needs its End, and a missing or extra one would shift all the entries after it to another
    // level.
    std::vector<MenuEntry> m;
    m.push_back(Popup(0));
    // Menu 132 has no text for 57601, so an entry for it there would come out blank.
    if (withAdd)
        m.push_back(Item(57601, "Ctrl+O"));
    // This End closes popup 0, which was opened before the optional entry so that "Add" lands at
    // its top.
    m.insert(m.end(), {Item(32770), Separator(), Item(57665), End()});
    m.insert(m.end(), {Popup(1), Item(32771), Item(32772), End()});
    // Popup 3 opens inside popup 2 and is closed before 32786, which makes "Setting" an entry of
    // "Setup" itself. Popup 2 stays open across the next two steps.
    m.insert(m.end(), {Popup(2), Popup(3), Item(32815), Item(32816), End(), Item(32786)});
    // Still inside popup 2: "Receive Setup" is a submenu of "Setup", next to "Select Connect
    // Port".
    m.insert(m.end(), {Popup(4), Item(32818), Item(32819), Item(32826), End()});
    // The first End closes popup 5, the second closes popup 2. Without the second, "Tool" and
    // "Help" would become submenus of "Setup".
    m.insert(m.end(), {Popup(5), Item(32784), Item(32785), End(), End()});
    m.insert(m.end(), {Popup(6), Item(32792), Item(32793), Item(32774), Item(32797), Item(32791), Item(32780), End()});
    m.insert(m.end(), {Popup(7), Item(32775), Item(32773), Item(32796), End()});
    return m;
}

// Goes through the table from the top and gives the first entry whose key has the same characters,
// or null for an unknown key. The pointer refers to the table's own text, so the caller must not
// free it.
const char* EnglishFor(const QByteArray& key)
{
    for (const ResourceText& t : kTexts) {
        if (key == t.key)
            return t.english;
    }
    return nullptr;
}

QString Lookup(const QByteArray& key)
{
    // The English table decides which keys exist. A key found only in a translation file yields an
    // empty string, so a new text needs its row in kTexts before a translation of it can show.
    const char* english = EnglishFor(key);
    if (!english)
        return QString();
    // Without a translation for the key Qt hands back the key itself.
    QString translated = QCoreApplication::translate(nullptr, key.constData());
    // A result equal to the key means no translator knew it. With no translation installed,
    // "menu.131.57665" comes back unchanged and the English "E&xit" is used, so the user never
    // sees a raw key. An empty translation is passed over in the same way.
    if (!translated.isEmpty() && translated != QLatin1String(key))
        return translated;
    // The table's bytes are read as UTF-8, so a non-ASCII character added to an English text must
    // be saved in that encoding.
    return QString::fromUtf8(english);
}

} // namespace

// Gives the entries in display order. The lists are built on the first call and live as long as
// the program, so the returned reference may be kept, even across a change of language.
const std::vector<MenuEntry>& MenuLayout(int menuId)
{
    static const std::vector<MenuEntry> project = FrameMenu(true);
    static const std::vector<MenuEntry> remote = FrameMenu(false);
    // The tray and context menus have no popup around their items: the list is the menu's content
    // itself, with no End to close it.
    static const std::vector<MenuEntry> tray = {Item(32794), Item(32795)};
    static const std::vector<MenuEntry> treeContext = {Item(32783), Item(32787), Item(32789), Item(32788),
                                                       Separator(), Item(32790), Separator(), Item(32820)};
    // An unknown id needs something that outlives the call to refer to, hence a static empty list
    // and not a temporary one.
    static const std::vector<MenuEntry> none;
    switch (menuId) {
    case kProjectMenu:
        return project;
    case kRemoteMenu:
        return remote;
    case kTrayMenu:
        return tray;
    case kTreeContextMenu:
        return treeContext;
    default:
        return none;
    }
}

// MenuText(131, 57601) looks up "menu.131.57601" and gives "Add". The same command in menu 132 has
// no row and gives an empty string.
QString MenuText(int menuId, int commandId)
{
    return Lookup("menu." + QByteArray::number(menuId) + '.' + QByteArray::number(commandId));
}

// The index counts popups in the order they open in the layout, nested ones included: 3, 4 and 5
// are the submenus of popup 2, and 6 is again a top-level title, "Tool". Moving a popup in
// FrameMenu does not renumber it, because its index is written there.
QString MenuTitle(int menuId, int index)
{
    return Lookup("menu." + QByteArray::number(menuId) + ".popup." + QByteArray::number(index));
}

// Turns a control id into the last part of the key. Two reserved ids name the caption and the
// first static text, ids below kStatic name further static texts, and ids above it are used as
// plain numbers.
QString DialogText(int dialogId, int controlId)
{
    QByteArray control;
    // Both reserved ids are compared before the range test, so the caption keeps its name
    // whichever side of kStatic its value lies on.
    if (controlId == dialog_control::kCaption)
        control = "caption";
    else if (controlId == dialog_control::kStatic)
        control = "static";
    else if (controlId < dialog_control::kStatic)
        control = "static." + QByteArray::number(-controlId);
    else
        control = QByteArray::number(controlId);
    // A control numbered 417 in dialog 401 gives "dlg.401.417", which is "Por&t:". For a further
    // static text the minus sign is dropped: -3 in dialog 140 gives "dlg.140.static.3", "Daemon
    // Time".
    return Lookup("dlg." + QByteArray::number(dialogId) + '.' + control);
}

// List entries hang one level below their control and count from 0: (401, 420, 1) gives
// "dlg.401.420.1", "Odd", while "dlg.401.420" itself is the label "&Parity:". An index past the
// last row gives an empty string.
QString DialogListItem(int dialogId, int controlId, int index)
{
    return Lookup("dlg." + QByteArray::number(dialogId) + '.' + QByteArray::number(controlId) + '.' +
                  QByteArray::number(index));
}

// Takes the whole key, such as "text.toolbar". Placeholders such as %1 come back unfilled, for the
// caller to replace. A null key acts as an empty one, matches no row and gives an empty string.
QString ProgramText(const char* key)
{
    return Lookup(QByteArray(key));
}

// Serves the texts keyed by a word, as "append" in dialog 152. The name goes into the key as it
// stands, with none of the special ids of the numeric overload, so it must match the table's
// spelling and case.
QString DialogText(int dialogId, const char* controlName)
{
    return Lookup("dlg." + QByteArray::number(dialogId) + '.' + QByteArray(controlName));
}

// Gives the English rows as they are, without asking a translator; for the text to show, a key
// still has to go through one of the lookups.
const std::vector<ResourceText>& ResourceTexts()
{
    return kTexts;
}

// Accepts a complete key of any group, menu and dialog keys included, and resolves it just as
// ProgramText does.
QString ResourceTextFor(const char* key)
{
    return Lookup(QByteArray(key));
}

} // namespace quendrel
