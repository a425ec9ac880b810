#include "gui/remote/PropertiesDialog.h"

#include "gui/WindowLook.h"
#include "link/FileFormats.h"
#include "ops/transfer/TerminalNames.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

enum Control {
    kOk = 1,
    kNameField = 1031,
    kLocationField = 1032,
    kSizeField = 1033,
    kDateField = 1034,
    kTypeField = 1035,
    kNameLabel = 1037,
    kTypeLabel = 1038,
    kLocationLabel = 1039,
    kSizeLabel = 1040,
    kDateLabel = 1041,
};

QString Bytes(std::int64_t n)
{
    return QStringLiteral("%1 bytes").arg(n);
}

QFrame* EtchedLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

PropertiesDialog::PropertiesDialog(const TerminalProperties& properties, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertiesDialog"));
    SetDialogFrame(*this);
    setWindowTitle(DialogText(kPropertiesDialog, dialog_control::kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Widths of the form's fields, from its dialog units (a quarter of the
    // average character width each).
    const int unit = fontMetrics().averageCharWidth();
    const auto width = [unit](int dialogUnits) { return dialogUnits * unit / 4; };

    auto* grid = new QGridLayout;
    const auto addRow = [&](int row, int labelId, int fieldId, int fieldUnits) {
        auto* label = new QLabel(DialogText(kPropertiesDialog, labelId), this);
        auto* field = new QLineEdit(this);
        field->setReadOnly(true);
        field->setMinimumWidth(width(fieldUnits));
        label->setBuddy(field);
        labels_[labelId] = label;
        fields_[fieldId] = field;
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(0, kNameLabel, kNameField, 83);
    grid->addWidget(EtchedLine(this), 1, 0, 1, 2);
    addRow(2, kTypeLabel, kTypeField, 61);
    addRow(3, kLocationLabel, kLocationField, 61);
    addRow(4, kSizeLabel, kSizeField, 61);
    grid->addWidget(EtchedLine(this), 5, 0, 1, 2);
    // The date sits under its label, across the form.
    addRow(6, kDateLabel, kDateField, 112);
    grid->removeWidget(fields_[kDateField]);
    grid->addWidget(fields_[kDateField], 7, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(DialogText(kPropertiesDialog, kOk), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FillControls(properties);
}

void PropertiesDialog::FillControls(const TerminalProperties& p)
{
    // Names come from the terminal: control characters show as \xNN, as in the tree.
    SetField(kNameField, VisibleText(p.name));
    if (p.propType != kPropDisk) {
        SetField(kTypeField, Str(p.propType == kPropFolder ? msg::kFileFolder : msg::kFileType));
        SetField(kLocationField, VisibleText(p.Location()));
        SetField(kSizeField, Bytes(p.size));
        SetField(kDateField, FormatTerminalDate(p.date, p.time, p.level));
    } else {
        SetField(kTypeField, Str(msg::kLocalDisc));
        labels_[kLocationLabel]->setText(Str(msg::kUsedSpace));
        labels_[kSizeLabel]->setText(Str(msg::kFreeSpace));
        labels_[kDateLabel]->setText(Str(msg::kCapacity));
        if (p.free < 0) {
            for (int id : {kLocationField, kSizeField, kDateField})
                SetField(id, Str(msg::kUnformat));
        } else {
            SetField(kLocationField, Bytes(p.size - p.free));
            SetField(kSizeField, Bytes(p.free));
            SetField(kDateField, Bytes(p.size));
        }
    }
    // A reader of the screen names each field by its label, as it reads now.
    for (const auto& [id, label] : labels_) {
        QString name = label->text();
        name.remove(QLatin1Char(':'));
        label->buddy()->setAccessibleName(name);
    }
}

void PropertiesDialog::SetField(int controlId, const QString& text)
{
    QLineEdit* field = fields_.at(controlId);
    field->setText(text);
    // Long texts scroll: the start is what is shown first.
    field->setCursorPosition(0);
}

QString PropertiesDialog::FieldText(int controlId) const
{
    const auto it = fields_.find(controlId);
    return it == fields_.end() ? QString() : it->second->text();
}

QString PropertiesDialog::LabelText(int controlId) const
{
    const auto it = labels_.find(controlId);
    return it == labels_.end() ? QString() : it->second->text();
}

} // namespace quendrel::gui
