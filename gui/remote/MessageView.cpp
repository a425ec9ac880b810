#include "gui/remote/MessageView.h"

#include "ops/transfer/TerminalNames.h"
#include "res/ResourceTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

// The text as the caller gave it, beside the shown line with its time stamp.
constexpr int kLineTextRole = Qt::UserRole + 1;

// A line is marked only when the user selects it. The list takes the focus
// with the window and makes its first line the current one, which the style
// would otherwise frame as if it had been picked.
class LogLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

MessageView::MessageView(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), copy_(new QAction(this)), selectAll_(new QAction(this)),
      clear_(new QAction(this)), saveAs_(new QAction(this))
{
    setObjectName(QStringLiteral("MessageView"));
    list_->setObjectName(QStringLiteral("MessageList"));
    // The list fills the whole pane, so only the list scrolls, never the view.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->setSortingEnabled(false);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new LogLineDelegate(list_));
    // Shift and Ctrl with the arrows and the mouse select runs of lines.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowContextMenu(list_->viewport()->mapToGlobal(pos)); });
    list_->installEventFilter(this);

    copy_->setShortcut(QKeySequence::Copy);
    selectAll_->setShortcut(QKeySequence::SelectAll);
    for (QAction* action : {copy_, selectAll_}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        list_->addAction(action);
    }
    connect(copy_, &QAction::triggered, this, &MessageView::CopySelection);
    connect(selectAll_, &QAction::triggered, this, &MessageView::SelectAll);
    connect(clear_, &QAction::triggered, this, &MessageView::Clear);
    connect(saveAs_, &QAction::triggered, this, [this] {
        QString error;
        if (!SaveAs(&error) && !error.isEmpty())
            QMessageBox::warning(this, saveAs_->text().remove(QLatin1Char('&')), error);
    });
    Retranslate();
}

void MessageView::Retranslate()
{
    list_->setAccessibleName(ProgramText("text.pane.log"));
    copy_->setText(ProgramText("text.log.copy"));
    selectAll_->setText(ProgramText("text.log.selectall"));
    clear_->setText(ProgramText("text.log.clear"));
    saveAs_->setText(ProgramText("text.log.saveas"));
}

void MessageView::AddLogLine(const QString& text)
{
    // A line may carry a name from the terminal: its control characters show as \xNN.
    const QString visible = VisibleText(text);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    auto* item = new QListWidgetItem(stamp + QStringLiteral("  ") + visible);
    item->setData(kLineTextRole, visible);
    list_->insertItem(0, item);
    emit lineAdded(visible);
    emit linesChanged();
}

QStringList MessageView::Lines() const
{
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->data(kLineTextRole).toString();
    return lines;
}

QStringList MessageView::ShownLines() const
{
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

QStringList MessageView::LastLines(int count) const
{
    QStringList lines;
    for (int i = 0; i < list_->count() && i < count; ++i)
        lines << list_->item(i)->data(kLineTextRole).toString();
    return lines;
}

QList<QAction*> MessageView::MenuActions() const
{
    return {copy_, selectAll_, clear_, saveAs_};
}

void MessageView::CopySelection() const
{
    // The lines in the order they are shown, each with its time stamp, as a
    // user pasting them into a report reads them on the screen.
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->isSelected())
            lines << list_->item(i)->text();
    }
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void MessageView::SelectAll()
{
    list_->selectAll();
}

void MessageView::Clear()
{
    list_->clear();
    emit linesChanged();
}

QString MessageView::AskSavePath()
{
    if (chooseSavePath_)
        return chooseSavePath_();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(this, ProgramText("text.log.savetitle"),
                                        folder + QStringLiteral("/quendrel-log.txt"), ProgramText("text.log.filter"));
}

bool MessageView::SaveAs(QString* error)
{
    const QString path = AskSavePath();
    if (path.isEmpty())
        return false;
    return SaveTo(path, error);
}

bool MessageView::SaveTo(const QString& path, QString* error) const
{
    // A saved log reads as logs do, oldest line first. QSaveFile writes a
    // file beside it and renames it over the old one only once all is written.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        for (int i = list_->count() - 1; i >= 0; --i)
            file.write((list_->item(i)->text() + QLatin1Char('\n')).toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = ProgramText("text.log.savefailed").arg(path, file.errorString());
    return false;
}

void MessageView::ShowContextMenu(const QPoint& globalPos)
{
    copy_->setEnabled(!list_->selectedItems().isEmpty());
    selectAll_->setEnabled(list_->count() > 0);
    clear_->setEnabled(list_->count() > 0);
    saveAs_->setEnabled(list_->count() > 0);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copy_);
    menu->addAction(selectAll_);
    menu->addSeparator();
    menu->addAction(clear_);
    menu->addSeparator();
    menu->addAction(saveAs_);
    menu->popup(globalPos);
}

bool MessageView::eventFilter(QObject* watched, QEvent* event)
{
    // Shift+F10 opens the menu as the menu key does, at the current line.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The list's own Ctrl+C takes only the current line, without its stamp.
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            return true;
        }
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QRect line = list_->visualItemRect(list_->currentItem());
            const QPoint at = line.isValid() ? line.bottomLeft() : QPoint(0, 0);
            ShowContextMenu(list_->viewport()->mapToGlobal(at));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quendrel::gui
