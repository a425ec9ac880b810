/*
 * Lets the user walk through folders and confirm one path. The Look in row, the up button, the
 * places and an opened list entry all end in SetCurrentFolder, the one place where currentFolder_
 * changes; it refills the Look in row and the folder list, and the refill ends by writing the path
 * field. A selection rewrites that field too, and OK reads nothing but its text, so a typed path
 * counts as much as a picked one. selectedFolder_ changes on a successful OK alone, so Cancel
 * leaves the initial folder.
 */
#include "gui/dialogs/FolderPickerDialog.h"

#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "gui/DialogLook.h"
#include "gui/WindowLook.h"
#include "res/ResourceTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>

namespace quendrel::gui {

namespace {

// Qt's own file-dialog texts, so they follow the interface language with Qt's translations.
QString FileDialogText(const char* text)
{
    return QCoreApplication::translate("QFileDialog", text);
}

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QDir::separator();
}

// The folder the list starts in: the initial folder, or the nearest folder
// above it that exists, or the home folder when there is none.
QString StartFolder(const QString& initialFolder)
{
    // cleanPath drops a trailing slash, so each path() step below really climbs one level. An
    // empty folder stays empty, skips the loop and gives the home folder.
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(initialFolder));
    // With only /home/u present, /home/u/data/x is tried first, then /home/u/data, then /home/u,
    // which is returned. A relative path is not climbed and gives the home folder.
    while (!path.isEmpty() && !QFileInfo(path).isRelative()) {
        if (QFileInfo(path).isDir())
            return path;
        const QString parent = QFileInfo(path).path();
        // The root is its own parent, so the climb has to stop there.
        if (parent == path)
            break;
        path = parent;
    }
    return QDir::homePath();
}

} // namespace

FolderPickerDialog::FolderPickerDialog(const QString& initialFolder, UserPrompts& prompts, QWidget* parent,
                                       const QString& title)
    : QDialog(parent), prompts_(prompts), initialFolder_(initialFolder), selectedFolder_(initialFolder),
      lookIn_(new QComboBox(this)), up_(new QToolButton(this)), places_(new QListWidget(this)),
      folders_(new QListWidget(this)), pathLabel_(new QLabel(DialogText(kFolderPickerDialog, 1060), this)),
      pathField_(new QLineEdit(this)), ok_(new QPushButton(DialogText(kFolderPickerDialog, 1059), this)),
      cancel_(nullptr)
{
    setObjectName(QStringLiteral("FolderPickerDialog"));
    SetDialogFrame(*this);
    setWindowTitle(title.isEmpty() ? FileDialogText("Open") : title);

    auto* lookInLabel = new QLabel(FileDialogText("Look in:"), this);
    lookInLabel->setBuddy(lookIn_);
    NameForAccess(lookIn_, lookInLabel->text());
    lookIn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up_->setToolTip(FileDialogText("Parent Directory"));
    NameForAccess(up_, up_->toolTip());
    places_->setObjectName(QStringLiteral("FolderPickerPlaces"));
    NameForAccess(places_, FileDialogText("Sidebar"));
    places_->setMaximumWidth(150);
    places_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    folders_->setObjectName(QStringLiteral("FolderPickerList"));
    NameForAccess(folders_, FileDialogText("List View"));
    folders_->installEventFilter(this);
    pathLabel_->setBuddy(pathField_);
    pathField_->setObjectName(QStringLiteral("FolderPickerPath"));
    NameForAccess(pathField_, pathLabel_->text());
    ok_->setObjectName(QStringLiteral("FolderPickerOk"));
    ok_->setDefault(true);
    NameForAccess(ok_, ok_->text());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Vertical, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    NameForAccess(cancel_, cancel_->text());

    auto* top = new QHBoxLayout;
    top->addWidget(lookInLabel);
    top->addWidget(lookIn_, 1);
    top->addWidget(up_);
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 4);
    grid->addWidget(places_, 1, 0);
    grid->addWidget(folders_, 1, 1, 1, 3);
    grid->addWidget(pathLabel_, 2, 1);
    grid->addWidget(pathField_, 2, 2);
    grid->addWidget(ok_, 2, 3);
    grid->addWidget(buttons, 3, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    setSizeGripEnabled(true);
    resize(620, 400);

    // activated comes from a user's choice only, so the setCurrentIndex in FillLookIn does not
    // lead back here. toString makes a copy, which outlives the clearing of the row.
    connect(lookIn_, &QComboBox::activated, this,
            [this](int index) { SetCurrentFolder(lookIn_->itemData(index).toString()); });
    connect(up_, &QToolButton::clicked, this, [this] { SetCurrentFolder(QFileInfo(currentFolder_).path()); });
    connect(places_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SetCurrentFolder(item->data(Qt::UserRole).toString()); });
    connect(folders_, &QListWidget::itemSelectionChanged, this, &FolderPickerDialog::OnSelectionChanged);
    connect(folders_, &QListWidget::itemActivated, this, &FolderPickerDialog::OnEntryActivated);
    connect(ok_, &QPushButton::clicked, this, &FolderPickerDialog::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    BuildPlaces();
    // When the initial folder does not exist, the path field shows the folder found instead, while
    // GetSelectedFolder still gives the initial one.
    SetCurrentFolder(StartFolder(initialFolder));
    pathField_->setFocus();
}

QString FolderPickerDialog::JoinedPath(const QString& folder, const QString& entry)
{
    if (!folder.isEmpty() && IsSeparator(folder.back()))
        return folder + entry;
    return folder + QDir::separator() + entry;
}

QString FolderPickerDialog::NotAccessibleText(const QString& path)
{
    return FormatText(QStringLiteral("The folder '%s' isn't accessible."), {path});
}

void FolderPickerDialog::BuildPlaces()
{
    QFileIconProvider icons;
    auto add = [&](const QString& text, const QString& path, const QIcon& icon) {
        // The constructor has to set the maximum width before this runs: 150 less 40 leaves 110
        // pixels for the text, and a longer name is shortened in its middle.
        const int room = places_->maximumWidth() - 40;
        auto* item = new QListWidgetItem(icon, places_->fontMetrics().elidedText(text, Qt::ElideMiddle, room), places_);
        // Clicks read the full path from here, since the shown text may be shortened.
        item->setData(Qt::UserRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
    };
    add(QDir(QDir::homePath()).dirName(), QDir::homePath(), style()->standardIcon(QStyle::SP_DirHomeIcon));
    add(QDir::toNativeSeparators(QDir::rootPath()), QDir::rootPath(), icons.icon(QFileIconProvider::Computer));
    // Mounted volumes such as USB sticks, where the user keeps data files.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The closing slash keeps the mount directories themselves out: /media/u/STICK matches,
        // /mnt does not. The volumes are read once, when the dialog is built.
        const bool removable = root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
                               root.startsWith(QLatin1String("/run/media/"));
        if (volume.isValid() && volume.isReady() && removable)
            add(volume.displayName(), root, icons.icon(QFileIconProvider::Drive));
    }
}

void FolderPickerDialog::SetCurrentFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // The stored path is absolute and, except for the root, has no trailing slash, which the climb
    // by path() in FillLookIn relies on.
    currentFolder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    FillLookIn();
    FillFolders();
}

// Lists the current folder and its parents up to the root: /home/u gives /home/u, /home and /. The
// current folder is therefore at index 0.
void FolderPickerDialog::FillLookIn()
{
    lookIn_->clear();
    QString path = currentFolder_;
    for (;;) {
        lookIn_->addItem(QDir::toNativeSeparators(path), path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    lookIn_->setCurrentIndex(0);
    up_->setEnabled(QFileInfo(currentFolder_).path() != currentFolder_);
}

void FolderPickerDialog::FillFolders()
{
    // Keeps the clearing from running OnSelectionChanged midway; the call at the end writes the
    // path field once.
    const QSignalBlocker quiet(folders_);
    folders_->clear();
    QFileIconProvider icons;
    // Hidden folders are left out because QDir::Hidden is not asked for; they can still be typed
    // into the path field.
    const QFileInfoList entries =
        QDir(currentFolder_)
            .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& entry : entries)
        new QListWidgetItem(icons.icon(QFileIconProvider::Folder), entry.fileName(), folders_);
    OnSelectionChanged();
}

// Replaces whatever was typed in the field. With /home/u open, selecting data gives /home/u/data;
// with nothing selected the field holds /home/u itself.
void FolderPickerDialog::OnSelectionChanged()
{
    const QString folder = QDir::toNativeSeparators(currentFolder_);
    const QList<QListWidgetItem*> selected = folders_->selectedItems();
    pathField_->setText(selected.isEmpty() ? folder : JoinedPath(folder, selected.front()->text()));
}

// The refill deletes the item, so its text is joined into a new string first and the item must not
// be used after the call.
void FolderPickerDialog::OnEntryActivated(QListWidgetItem* item)
{
    if (item)
        SetCurrentFolder(JoinedPath(currentFolder_, item->text()));
}

bool FolderPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a folder opens it, as in a file dialog; it does not press OK.
    if (watched == folders_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && folders_->currentItem() &&
            folders_->currentItem()->isSelected()) {
            OnEntryActivated(folders_->currentItem());
            // The event ends here; passed on, it could reach the dialog and press the default OK.
            // With no selected folder it does go on.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty or unknown path shows the message and keeps the dialog open for another try.
void FolderPickerDialog::OnOk()
{
    const QString path = pathField_->text();
    // A file of that name passes as well as a folder: the test is for existence.
    if (!QFileInfo::exists(path)) {
        prompts_.ShowMessage(Prompt{0, NotAccessibleText(path), MessageIcon::Exclamation});
        return;
    }
    selectedFolder_ = path;
    accept();
}

} // namespace quendrel::gui
