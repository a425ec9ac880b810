#include "gui/remote/RemoteFrame.h"

#include "gui/remote/MessageView.h"
#include "gui/remote/TransferList.h"
#include "gui/remote/TreeCommands.h"

#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quendrel::gui {

namespace {
// An empty tree whose header names the side it stands for.
QTreeWidget* PlaceholderTree(const QString& header, const QString& name, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderLabel(header);
    tree->setColumnCount(1);
    return tree;
}
} // namespace

RemoteFrame::RemoteFrame(QWidget* parent)
    : QWidget(parent), outer_(new QSplitter(Qt::Vertical, this)), inner_(new QSplitter(Qt::Horizontal, outer_)),
      log_(new MessageView(outer_)), transfers_(new TransferList(this)), commands_(new TreeCommands(this))
{
    setObjectName(QStringLiteral("RemoteFrame"));
    // The document of this window is not the project: the mode switch tells the
    // two windows apart by this title.
    setWindowTitle(QStringLiteral("Remote"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer_);

    inner_->addWidget(PlaceholderTree(QStringLiteral("PC"), QStringLiteral("PcTreePlaceholder"), inner_));
    inner_->addWidget(PlaceholderTree(QStringLiteral("Terminal"), QStringLiteral("TerminalTreePlaceholder"), inner_));
    inner_->setSizes({230, 230});
    outer_->addWidget(inner_);
    outer_->addWidget(log_);
    // The upper row starts at its ideal and minimum height of 200 pixels.
    inner_->setMinimumHeight(kTopRowMinimum);
    outer_->setSizes({kTopRowMinimum, 50});
}

QWidget* RemoteFrame::PcPane() const
{
    return inner_->widget(0);
}
QWidget* RemoteFrame::TerminalPane() const
{
    return inner_->widget(1);
}

void RemoteFrame::SetPcView(QWidget* view)
{
    delete inner_->replaceWidget(0, view);
}
void RemoteFrame::SetTerminalView(QWidget* view)
{
    delete inner_->replaceWidget(1, view);
}

void RemoteFrame::SetSplitSizes(int topHeight, int leftWidth)
{
    wantedTop_ = std::max(0, topHeight);
    wantedLeft_ = std::max(0, leftWidth);
    // From now on the rows and columns may shrink to nothing, as the frame asks.
    inner_->setMinimumHeight(0);
    ApplySplitSizes();
}

void RemoteFrame::ApplySplitSizes()
{
    if (wantedTop_ == 0 && wantedLeft_ == 0)
        return;
    const int top = std::min(wantedTop_, outer_->height());
    outer_->setSizes({top, std::max(0, outer_->height() - top)});
    const int left = std::min(wantedLeft_, inner_->width());
    inner_->setSizes({left, std::max(0, inner_->width() - left)});
}

void RemoteFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout has given the splitters their new size; the split follows it.
    layout()->activate();
    ApplySplitSizes();
}

QList<QWidget*> RemoteFrame::Panes() const
{
    return {PcPane(), TerminalPane(), log_->List()};
}

} // namespace quendrel::gui
