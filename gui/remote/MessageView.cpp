#include "gui/remote/MessageView.h"

#include "ops/transfer/TerminalNames.h"
#include "res/ResourceTexts.h"

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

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

MessageView::MessageView(QWidget* parent) : QWidget(parent), list_(new QListWidget(this))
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
    Retranslate();
}

void MessageView::Retranslate()
{
    list_->setAccessibleName(ProgramText("text.pane.log"));
}

void MessageView::AddLogLine(const QString& text)
{
    // A line may carry a name from the terminal: its control characters show as \xNN.
    list_->insertItem(0, VisibleText(text));
}

QStringList MessageView::Lines() const
{
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

} // namespace quendrel::gui
