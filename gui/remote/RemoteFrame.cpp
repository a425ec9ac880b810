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

// The first pane's part of the splitter, per mille.
int ShareOfFirst(const QSplitter* splitter)
{
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    return total > 0 ? static_cast<int>(static_cast<qint64>(sizes.value(0)) * 1000 / total) : 500;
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
    // What the user sets with a splitter stays through every later resize.
    connect(outer_, &QSplitter::splitterMoved, this, [this] { topShare_ = ShareOfFirst(outer_); });
    connect(inner_, &QSplitter::splitterMoved, this, [this] { leftShare_ = ShareOfFirst(inner_); });
}

void RemoteFrame::SetShares(std::optional<int> top, std::optional<int> left)
{
    const auto valid = [](std::optional<int> share) {
        return share && *share >= 0 && *share <= 1000 ? share : std::nullopt;
    };
    topShare_ = valid(top);
    leftShare_ = valid(left);
    ApplySplitSizes();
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
    const auto split = [](QSplitter* splitter, int length, int wanted, std::optional<int> share) {
        if (share)
            wanted = static_cast<int>(static_cast<qint64>(length) * *share / 1000);
        else if (wanted == 0)
            return;
        const int first = std::min(wanted, length);
        splitter->setSizes({first, std::max(0, length - first)});
    };
    const int handleRows = outer_->handleWidth();
    const int handleColumns = inner_->handleWidth();
    split(outer_, std::max(0, outer_->height() - handleRows), wantedTop_, topShare_);
    split(inner_, std::max(0, inner_->width() - handleColumns), wantedLeft_, leftShare_);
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
