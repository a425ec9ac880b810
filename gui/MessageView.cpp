#include "gui/MessageView.h"

#include "ops/transfer/TerminalNames.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace quendrel::gui {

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
