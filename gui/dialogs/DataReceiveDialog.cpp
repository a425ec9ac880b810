#include "gui/dialogs/DataReceiveDialog.h"

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "gui/DialogLook.h"
#include "gui/WindowLook.h"
#include "gui/dialogs/FolderPickerDialog.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quendrel::gui {

namespace {

QString Text(const char* name)
{
    return DialogText(kDataReceiveDialog, name);
}

QCheckBox* OptionBox(int controlId, int value, QWidget* parent)
{
    auto* box = new QCheckBox(DialogText(kDataReceiveDialog, controlId), parent);
    box->setChecked(value == 1);
    NameForAccess(box, box->text());
    return box;
}

} // namespace

DataReceiveDialog::DataReceiveDialog(const AppSettings& settings, const QString& dataFolder, UserPrompts& prompts,
                                     QWidget* parent)
    : QDialog(parent), prompts_(prompts), targetFolder_(dataFolder), files_(new QComboBox(this)),
      mode_(new QComboBox(this)), folder_(new QLineEdit(targetFolder_, this)),
      browse_(new QPushButton(DialogText(kDataReceiveDialog, 1062), this)),
      carriageReturn_(OptionBox(1043, settings.addCarriageReturn, this)),
      lineFeed_(OptionBox(1049, settings.addLineFeed, this)),
      deleteAfter_(OptionBox(1042, settings.deleteAfterReceive, this)), receive_(nullptr), cancel_(nullptr)
{
    setObjectName(QStringLiteral("DataReceiveDialog"));
    SetDialogFrame(*this);
    setWindowTitle(DialogText(kDataReceiveDialog, dialog_control::kCaption));

    // The entries are chosen, not typed: a typed name would never be received.
    files_->setObjectName(QStringLiteral("DataFileList"));
    files_->setMinimumWidth(160);
    mode_->addItems({Text("append"), Text("overwrite")});
    mode_->setCurrentIndex(0);
    folder_->setObjectName(QStringLiteral("DataFolder"));
    folder_->setMinimumWidth(220);
    browse_->setObjectName(QStringLiteral("DataFolderBrowse"));
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    NameForAccess(browse_, browse_->text());
    browse_->setToolTip(browse_->text());

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        auto* l = new QLabel(label, this);
        l->setBuddy(field);
        NameForAccess(field, label);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(Text("file"), files_);
    addRow(Text("filemode"), mode_);
    addRow(Text("path"), folder_, browse_);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(this);
    receive_ = buttons->addButton(DialogText(kDataReceiveDialog, 1), QDialogButtonBox::AcceptRole);
    receive_->setDefault(true);
    cancel_ = buttons->addButton(DialogText(kDataReceiveDialog, 2), QDialogButtonBox::RejectRole);
    NameForAccess(receive_, receive_->text());
    NameForAccess(cancel_, cancel_->text());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(carriageReturn_);
    layout->addWidget(lineFeed_);
    layout->addWidget(deleteAfter_);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());

    connect(browse_, &QPushButton::clicked, this, &DataReceiveDialog::OnBrowse);
    connect(receive_, &QPushButton::clicked, this, &DataReceiveDialog::OnReceive);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int DataReceiveDialog::FillDataFileList(const QStringList& names)
{
    if (names.isEmpty())
        return 0;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    files_->clear();
    files_->addItems(sorted);
    files_->setCurrentIndex(0);
    listed_ = true;
    return 1;
}

int DataReceiveDialog::exec()
{
    if (!listed_) {
        prompts_.ShowMessage(Msg(msg::kNoDataFile, MessageIcon::Exclamation));
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void DataReceiveDialog::ApplyOptions(const Options& options, AppSettings& settings)
{
    settings.addCarriageReturn = options.addCarriageReturn;
    settings.addLineFeed = options.addLineFeed;
    settings.deleteAfterReceive = options.deleteAfterReceive;
}

QString DataReceiveDialog::WithoutTrailingSeparators(const QString& folder)
{
    QString trimmed = folder;
    // A root folder keeps its one separator: without it the file would land in
    // the program's working folder instead.
    while (trimmed.size() > 1 && platform::IsPcSeparator(trimmed.back()))
        trimmed.chop(1);
    return trimmed;
}

void DataReceiveDialog::OnBrowse()
{
    if (const std::optional<QString> chosen = prompts_.ChooseFolder(QString(), folder_->text())) {
        targetFolder_ = *chosen;
        folder_->setText(targetFolder_);
    }
}

void DataReceiveDialog::OnReceive()
{
    // No entry, no receive: a file without a name is never fetched.
    if (files_->currentIndex() < 0)
        return;
    // An empty folder would put the file wherever the program happens to run.
    if (folder_->text().trimmed().isEmpty()) {
        prompts_.ShowMessage(
            Prompt{0, FolderPickerDialog::NotAccessibleText(folder_->text()), MessageIcon::Exclamation});
        return;
    }
    targetFolder_ = folder_->text();
    options_.addCarriageReturn = carriageReturn_->isChecked() ? 1 : 0;
    options_.addLineFeed = lineFeed_->isChecked() ? 1 : 0;
    options_.deleteAfterReceive = deleteAfter_->isChecked() ? 1 : 0;
    choice_.fileName = files_->itemText(files_->currentIndex());
    targetFolder_ = WithoutTrailingSeparators(targetFolder_);
    choice_.targetFolder = targetFolder_;
    choice_.mode = mode_->currentIndex() == 0 ? ReceiveMode::Append : ReceiveMode::NewOverwrite;
    accept();
}

} // namespace quendrel::gui
