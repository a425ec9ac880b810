/*
 * Builds a fixed-size form of read-only fields and later writes a terminal's version and disk
 * figures into them. The constructor makes each field through AddField, which files it in fields_
 * under its numeric id, and the setters and getters reach the fields by that id alone.
 * SetStatusValues passes each disk to ShowDisk, which decides between digits and the unformatted
 * text for the whole disk at once.
 */
#include "gui/dialogs/TerminalStatusDialog.h"

#include "base/PrintfFormat.h"
#include "gui/DialogLook.h"
#include "gui/WindowLook.h"
#include "ops/project/TerminalStatus.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

QString Text(const char* name)
{
    return DialogText(kTerminalStatusDialog, name);
}

// A group box of rows: a label, its value field and, for a disk, "bytes".
QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    NameForAccess(box, title);
    // Callers cast layout() straight to QGridLayout, so the box must get a grid here and no other
    // layout.
    box->setLayout(new QGridLayout);
    return box;
}

} // namespace

TerminalStatusDialog::TerminalStatusDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TerminalStatusDialog"));
    SetDialogFrame(*this);
    setWindowTitle(DialogText(kTerminalStatusDialog, dialog_control::kCaption));

    QGroupBox* terminal = Group(Text("terminal"), this);
    auto* terminalRows = static_cast<QGridLayout*>(terminal->layout());
    auto* versionLabel = new QLabel(Text("firmware"), terminal);
    QLineEdit* version = AddField(kVersion, versionLabel->text());
    version->setText(DialogText(kTerminalStatusDialog, kVersion));
    versionLabel->setBuddy(version);
    terminalRows->addWidget(versionLabel, 0, 0);
    // Moves the field from the dialog, its parent in AddField, into the group box that owns the
    // grid.
    terminalRows->addWidget(version, 0, 1);
    // The empty third column takes the spare width, which keeps the label and its field together
    // at the left.
    terminalRows->setColumnStretch(2, 1);

    // The ids must come in the order of labels and number at most three, since row indexes both:
    // {kCTotal, kCUsed, kCFree} puts 1011 in row 0 under "total" and 1013 in row 2 under "free".
    auto disk = [this](const QString& title, std::initializer_list<int> ids) {
        QGroupBox* box = Group(title, this);
        auto* rows = static_cast<QGridLayout*>(box->layout());
        const char* labels[] = {"total", "used", "free"};
        int row = 0;
        for (int id : ids) {
            auto* label = new QLabel(Text(labels[row]), box);
            QLineEdit* field = AddField(id, label->text());
            label->setBuddy(field);
            rows->addWidget(label, row, 0);
            rows->addWidget(field, row, 1);
            rows->addWidget(new QLabel(Text("bytes"), box), row, 2);
            ++row;
        }
        return box;
    };
    QGroupBox* discC = disk(Text("discC"), {kCTotal, kCUsed, kCFree});
    QGroupBox* discD = disk(Text("discD"), {kDTotal, kDUsed, kDFree});

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(DialogText(kTerminalStatusDialog, 1), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setFocus();
    NameForAccess(ok, ok->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* disks = new QHBoxLayout;
    disks->addWidget(discC);
    disks->addWidget(discD);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(terminal);
    layout->addLayout(disks);
    layout->addWidget(buttons);
    // Comes last because the hint is worked out from the finished layout.
    setFixedSize(sizeHint());
}

// Registers the field it makes, so an id may be used once: a repeat would take over the map entry
// and leave the first field on the form without updates. Qt's parent owns the widget; the map only
// points to it.
QLineEdit* TerminalStatusDialog::AddField(int fieldId, const QString& label)
{
    // A sunken, right-aligned field that can be read and copied but not changed.
    auto* field = new QLineEdit(QStringLiteral("0"), this);
    // The id makes the name unique, as in StatusField1011 for kCTotal.
    field->setObjectName(QStringLiteral("StatusField%1").arg(fieldId));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tab passes the fields by, yet a click still lets the user select and copy the text.
    field->setFocusPolicy(Qt::ClickFocus);
    // The look of a sunken static field: the dialog's own colour behind the text.
    QPalette look = field->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Window));
    field->setPalette(look);
    field->setMinimumWidth(fieldId == kVersion ? 70 : 95);
    NameForAccess(field, label);
    fields_[fieldId] = field;
    return field;
}

void TerminalStatusDialog::ShowDisk(int totalField, int usedField, int freeField, int total, int used, int free)
{
    // Zero free bytes is a full but formatted disk and shows "0". With free at -1 all three fields
    // get the unformatted text, whatever total and used hold.
    const bool formatted = free >= 0;
    auto show = [&](int field, int value) {
        fields_.at(field)->setText(formatted ? FormatText(QStringLiteral("%d"), {value}) : Str(msg::kUnformat));
    };
    show(totalField, total);
    show(usedField, used);
    show(freeField, free);
}

// Six neighbouring ints compile in any order, so keep total, used, free for C and then for D.
void TerminalStatusDialog::SetStatusValues(const QString& version, int cTotal, int cUsed, int cFree, int dTotal,
                                           int dUsed, int dFree)
{
    fields_.at(kVersion)->setText(version);
    ShowDisk(kCTotal, kCUsed, kCFree, cTotal, cUsed, cFree);
    ShowDisk(kDTotal, kDUsed, kDFree, dTotal, dUsed, dFree);
}

void TerminalStatusDialog::SetStatusValues(const TerminalStatusValues& v)
{
    SetStatusValues(v.versionText, v.diskC.total, v.diskC.used, v.diskC.free, v.diskD.total, v.diskD.used,
                    v.diskD.free);
}

// Throws std::out_of_range for an unknown id, where FieldWidget returns null. Disk fields read "0"
// until values are set.
QString TerminalStatusDialog::FieldText(int fieldId) const
{
    return fields_.at(fieldId)->text();
}

QLineEdit* TerminalStatusDialog::FieldWidget(int fieldId) const
{
    const auto it = fields_.find(fieldId);
    return it == fields_.end() ? nullptr : it->second;
}

} // namespace quendrel::gui
