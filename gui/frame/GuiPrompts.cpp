/*
 * Carries out the program's prompts as Qt dialogs and turns their results back into the program's
 * own types. Message boxes and choosers run their own event loop in exec(), so each call returns
 * only once the user has answered, and they must run on the thread that owns the widgets.
 * CreateProgressView remembers its window for RunFormatWait, which makes it modal while a format
 * runs. Wait cursors are counted, so that those still set can be taken back at the end.
 */
#include "gui/frame/GuiPrompts.h"

#include "gui/SimulatorPort.h"
#include "gui/WindowLook.h"
#include "gui/dialogs/ComPortDialog.h"
#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/ProgressWindow.h"
#include "gui/dialogs/UsbSelectDialog.h"
#include "link/ProgressDialog.h"
#include "link/SerialCom.h"
#include "link/UsbSerialPorts.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

namespace quendrel::gui {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Has to offer buttons that AnswerOf can translate; a new kind of Buttons needs its case here and
// any new button one there.
QMessageBox::StandardButtons BoxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Escape or closing the box arrives as one of its own buttons: Cancel where there is one, No in a
// Yes/No box, and Ok when that is the only button.
Answer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

} // namespace

GuiPrompts::GuiPrompts(SimulatorPort* simulator) : simulator_(simulator) {}

QWidget* GuiPrompts::Owner() const
{
    // A message or choice asked from inside a dialog (the Data Receive
    // dialog's folder picker) belongs to that dialog: it stays above it, takes
    // the focus, and hands it back when it closes.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent_;
}

GuiPrompts::~GuiPrompts()
{
    // Override cursors are a stack for the whole application and would outlive this object. Each
    // call lowers the depth by one, so the loop ends.
    while (waitCursorDepth_ > 0)
        SetWaitCursor(false);
}

QString GuiPrompts::BoxText(const QString& text)
{
    QString shown = text;
    // Done before VisibleText, which would otherwise meet the carriage returns as control
    // characters to spell out.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A name from the terminal shows its control characters as \xNN.
    return VisibleText(shown, true);
}

QString GuiPrompts::QtFilter(const QString& programFilter)
{
    // "Name (*.x) | *.x | Other (*.y) | *.y ||": descriptions and patterns alternate.
    const QStringList parts = programFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // The closing "||" leaves an empty pair. "Data (*.x) | *.x | Other | *.y ||" splits into
        // six parts; the third pair is skipped and the result is "Data (*.x);;Other (*.y)".
        if (description.isEmpty())
            continue;
        // Qt reads the patterns from the parentheses, so a description that already has them is
        // used as it stands and its separate pattern is dropped.
        filters << (description.contains(QLatin1Char('(')) ? description
                                                           : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    return filters.join(QStringLiteral(";;"));
}

void GuiPrompts::ShowMessage(const Prompt& message)
{
    QMessageBox box(BoxIcon(message.icon), Str(msg::kAppTitle), BoxText(message.text), QMessageBox::Ok, Owner());
    KeepTitleVisible(box);
    box.exec();
}

Answer GuiPrompts::Ask(const Prompt& question, Buttons buttons)
{
    QMessageBox box(BoxIcon(question.icon), Str(msg::kAppTitle), BoxText(question.text), BoxButtons(buttons), Owner());
    // Enter then picks the cautious button: Cancel for OkCancel, No for YesNo and also for
    // YesNoCancel.
    if (question.safeDefault)
        box.setDefaultButton(buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::No);
    KeepTitleVisible(box);
    return AnswerOf(box.exec());
}

std::unique_ptr<ProgressView> GuiPrompts::CreateProgressView()
{
    auto view = std::make_unique<ProgressWindowView>(parent_);
    // Kept for RunFormatWait; a later view takes its place. The view itself belongs to the caller.
    lastProgress_ = view->Window();
    return view;
}

void GuiPrompts::RunFormatWait(FormatWait& dialog)
{
    // A wait that is already closed would otherwise still hold the caller for one timer tick.
    if (!dialog.IsOpen())
        return;
    // The wait is modal: the user waits for the terminal to format its disk and
    // the window keeps painting while the bar moves.
    if (lastProgress_) {
        // Qt applies a changed modality only when a window is shown anew, hence the hide and show
        // around it.
        lastProgress_->hide();
        lastProgress_->setWindowModality(Qt::ApplicationModal);
        lastProgress_->show();
    }
    // Holds the caller here while events still run. Each tick moves the wait on through OnTimer,
    // and the first tick that finds it closed ends the loop.
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(FormatWait::kTimerMs);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        dialog.OnTimer();
        if (!dialog.IsOpen())
            loop.quit();
    });
    timer.start();
    loop.exec();
}

namespace {
// Qt's own file dialog opens with a wide name column and size and date columns
// too narrow for their text ("256...KiB"); every column is fitted to what it
// shows each time a folder has been read.
void FitFileColumns(QFileDialog& dialog)
{
    // A native file dialog has no such child view; it is then left as it is.
    auto* view = dialog.findChild<QTreeView*>();
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (!model)
        return;
    // The model reads folders in the background, so fitting before this signal would measure
    // missing rows. With view as context, the connection ends together with it.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            view->resizeColumnToContents(column);
    });
}
} // namespace

std::optional<QString> GuiPrompts::ChooseOpenFile(const OpenFileRequest& request)
{
    QFileDialog dialog(Owner(), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString filter = QtFilter(request.filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    // Qt wants the bare suffix: "*.dat" becomes "dat".
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(QString(request.defaultExt).remove(QStringLiteral("*.")));
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    FitFileColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> GuiPrompts::ChooseFolder(const QString& title, const QString& startFolder)
{
    // The picker also receives these prompts. A box opened through them while it runs finds the
    // picker in Owner() and stays above it.
    FolderPickerDialog dialog(startFolder, *this, Owner(), title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetSelectedFolder();
}

// Edits the caller's record in place. On false only acceptedWord has changed, to 0; the port and
// line settings are written together once nothing can fail any more.
bool GuiPrompts::ShowSerialSettings(TtyInfo& settings)
{
    // Without a usable simulator the dialog gets an empty name and path for it.
    const bool offerSimulator = simulator_ && SimulatorPort::Available();
    ComPortDialog dialog(settings, ListSerialDevices(), offerSimulator ? SimulatorPort::PortName() : QString(),
                         offerSimulator ? simulator_->DevicePath() : QString(), parent_);
    if (dialog.exec() != QDialog::Accepted) {
        settings.acceptedWord = 0;
        return false;
    }
    QString device = dialog.Device();
    if (dialog.SimulatorChosen()) {
        QString error;
        // Started before the record is touched, so a failed start leaves the earlier port in
        // place. An empty device path signals the failure, and error holds the text to show.
        device = simulator_->Start(&error);
        if (device.isEmpty()) {
            ShowMessage(Prompt{0, error, MessageIcon::Exclamation});
            settings.acceptedWord = 0;
            return false;
        }
        if (simulatorChosen_)
            simulatorChosen_();
    }
    settings.devicePath = device;
    // Zero means the device path yields no port number; the record then keeps its old number
    // beside the new path.
    if (const int number = ComPortDialog::PortNumberOf(device))
        settings.portNumber = static_cast<std::uint8_t>(number);
    settings.baudRate = dialog.BaudRate();
    settings.dataBits = static_cast<std::uint8_t>(dialog.DataBits());
    settings.parity = static_cast<std::uint8_t>(dialog.Parity());
    settings.stopBits = static_cast<std::uint8_t>(dialog.StopBits());
    settings.acceptedWord = 1;
    return true;
}

int GuiPrompts::ChooseUsbDevice(const QStringList& devices, int current)
{
    UsbSelectDialog dialog(devices, current, parent_);
    // Needed because Choice still returns the highlighted entry after a cancel. The caller sees -1
    // both for a cancel and for an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.Choice();
}

// Calls nest: on, on, off leaves a depth of 1 and the wait cursor showing. An off without its on
// does nothing, so it can't remove an override cursor set elsewhere.
void GuiPrompts::SetWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursorDepth_;
    } else if (waitCursorDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursorDepth_;
    }
}

} // namespace quendrel::gui
