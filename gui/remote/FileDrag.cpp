#include "gui/remote/FileDrag.h"

#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>

namespace quendrel::gui {

namespace {

// The drag begins on a click within this distance left of a name (the
// picture).
constexpr int kDragStartReach = 54;
// Where the picture sits from the pointer.
const QPoint kPictureOffset(10, 10);

int ItemMargin(const QTreeWidget* tree)
{
    return tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
}

// One file: its picture and its name, drawn as a marked node is.
QPixmap SingleFilePicture(const QTreeWidget* tree, const QTreeWidgetItem* node)
{
    const QFontMetrics metrics = tree->fontMetrics();
    const QString text = node->text(0);
    const int gap = 4;
    const int textWidth = metrics.horizontalAdvance(text) + 2 * gap;
    const int height = std::max(kNodePictureSize, metrics.height() + 2);
    QPixmap picture(kNodePictureSize + gap + textWidth, height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.drawPixmap(0, (height - kNodePictureSize) / 2, NodePixmap(NodeImageOf(node)));
    const QRect label(kNodePictureSize + gap, 0, textWidth, height);
    p.fillRect(label, tree->palette().color(QPalette::Highlight));
    p.setPen(tree->palette().color(QPalette::HighlightedText));
    p.setFont(tree->font());
    p.drawText(label, Qt::AlignCenter, text);
    return picture;
}

} // namespace

QRect NodeLabelRect(const QTreeWidget* tree, const QTreeWidgetItem* node)
{
    if (!tree || !node)
        return {};
    const QRect cell = tree->visualItemRect(node);
    const int margin = ItemMargin(tree);
    const int left = cell.left() + margin + tree->iconSize().width() + 2 * margin;
    const int width = tree->fontMetrics().horizontalAdvance(node->text(0)) + 2 * margin;
    return {left, cell.top(), width, cell.height()};
}

FileDrag::FileDrag(DragState& drag, TransferList& transfers, QObject* parent)
    : QObject(parent), drag_(drag), transfers_(transfers), picture_(new QLabel)
{
    // A window of its own that follows the pointer over both trees; it never
    // takes the focus or a click.
    picture_->setObjectName(QStringLiteral("DragPicture"));
    picture_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                             Qt::WindowDoesNotAcceptFocus);
    picture_->setAttribute(Qt::WA_ShowWithoutActivating);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

FileDrag::~FileDrag()
{
    if (active_)
        Cancel();
    delete picture_;
}

void FileDrag::AddTree(QTreeWidget* tree, int side, Target target)
{
    trees_.push_back({tree, side, std::move(target)});
}

void FileDrag::BeginFileDrag(QTreeWidget* tree, QTreeWidgetItem* node, const QPoint& point)
{
    if (active_ || !tree || !node)
        return;
    for (const Tree& t : trees_) {
        if (t.tree == tree)
            drag_.sourceSide = t.side;
    }
    drag_.picture = transfers_.Count() >= 2 ? SeveralFilesDragPicture() : SingleFilePicture(tree, node);
    if (!NodeLabelRect(tree, node).adjusted(-kDragStartReach, 0, 0, 0).contains(point))
        return;
    picture_->setPixmap(drag_.picture);
    picture_->resize(drag_.picture.size());
    // Only the drawn pixels show: no desktop compositor is needed for it.
    picture_->setMask(drag_.picture.mask());
    active_ = true;
    moved_ = false;
    start_ = tree->viewport()->mapToGlobal(point);
    hovered_ = nullptr;
    canDrop_ = false;
    qApp->installEventFilter(this);
}

void FileDrag::PointerMoved(const QPoint& globalPos)
{
    // A click stays a click: the picture and the pointer's verdict show once
    // the pointer has gone the platform's drag distance.
    if (!moved_) {
        if ((globalPos - start_).manhattanLength() < QApplication::startDragDistance())
            return;
        moved_ = true;
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    }
    MoveTo(globalPos);
}

FileDrag::Tree* FileDrag::TreeAt(const QPoint& globalPos)
{
    for (Tree& t : trees_) {
        QTreeWidget* tree = t.tree.data();
        if (!tree || !tree->isVisible())
            continue;
        QWidget* viewport = tree->viewport();
        if (viewport->rect().contains(viewport->mapFromGlobal(globalPos)))
            return &t;
    }
    return nullptr;
}

void FileDrag::MoveTo(const QPoint& globalPos)
{
    Tree* over = TreeAt(globalPos);
    if (over != hovered_ && hovered_ && hovered_->target.leave)
        hovered_->target.leave();
    hovered_ = over;
    canDrop_ = false;
    QTreeWidget* tree = over ? over->tree.data() : nullptr;
    if (tree && over->target.over)
        canDrop_ = over->target.over(tree->viewport()->mapFromGlobal(globalPos));
    // The picture follows the pointer inside the trees only.
    if (tree) {
        picture_->move(globalPos + kPictureOffset);
        picture_->show();
        picture_->raise();
    } else {
        picture_->hide();
    }
    QGuiApplication::changeOverrideCursor(canDrop_ ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void FileDrag::Finish(const QPoint& globalPos, bool dropped)
{
    // Released where it was pressed, the files were only clicked.
    if (!moved_)
        dropped = false;
    if (dropped)
        MoveTo(globalPos);
    qApp->removeEventFilter(this);
    if (moved_)
        QGuiApplication::restoreOverrideCursor();
    moved_ = false;
    picture_->hide();
    active_ = false;
    Tree* over = hovered_;
    hovered_ = nullptr;
    QTreeWidget* tree = over ? over->tree.data() : nullptr;
    if (!tree)
        return;
    if (dropped && canDrop_ && over->target.drop) {
        over->target.drop(tree->viewport()->mapFromGlobal(globalPos));
        return;
    }
    // Without an effect the drop is no drop: the tree only sees the drag leave.
    if (over->target.leave)
        over->target.leave();
}

void FileDrag::Cancel()
{
    if (active_)
        Finish({}, false);
}

bool FileDrag::eventFilter(QObject* watched, QEvent* event)
{
    // The window passes each mouse event on to a widget; the drag takes it
    // there, after the window has kept track of the pressed button.
    if (!active_ || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        PointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Finish(mouse->globalPosition().toPoint(), true);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quendrel::gui
