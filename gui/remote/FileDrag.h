#pragma once
// The drag of marked files between and within the two remote-mode trees. A
// click on a file starts it at once (when the click hit the file's picture or
// name), the pressed button carries it, and its release drops the files on the
// node under the pointer, or Esc cancels it. Once the pointer has gone the
// platform's drag distance (a click stays a click), the tree it passes over
// says which effect a drop there would have (a move, or none), the pointer
// shows it, and the drag picture follows 10 pixels below and right of the
// pointer: the file's picture and name, or a stack of sheets for several.
//
// The drag is the window's own rather than the desktop's drag and drop: the
// trees never read a drag's data (the transfer list is the payload), a drag
// from another program is refused anyway, and so nothing is lost by keeping
// it inside the window — while it runs without a nested event loop, so the
// session's results keep arriving, and it runs the same on every platform,
// the offscreen one of the tests included.

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace quendrel::gui {

class TransferList;
struct DragState;

// The rectangle of a node's name in its tree's viewport, without its picture.
QRect NodeLabelRect(const QTreeWidget* tree, const QTreeWidgetItem* node);

class FileDrag : public QObject {
    Q_OBJECT
public:
    // How a tree takes part while the drag passes over it. Points are in the
    // tree's viewport.
    struct Target {
        // The node under the point becomes the selected one; true when a drop
        // there would move the files, false for no effect.
        std::function<bool(const QPoint&)> over;
        // The drag left the tree, or ended elsewhere.
        std::function<void()> leave;
        // The files were dropped at the point (only where over said true).
        std::function<void(const QPoint&)> drop;
    };

    FileDrag(DragState& drag, TransferList& transfers, QObject* parent = nullptr);
    ~FileDrag() override;

    void AddTree(QTreeWidget* tree, int side, Target target);

    // From a click on a file of tree: the drag's side and picture are set, and
    // when point lies in the node's label widened by 54 pixels to the left
    // (its picture counts too) the drag starts; otherwise the file only stays
    // marked.
    void BeginFileDrag(QTreeWidget* tree, QTreeWidgetItem* node, const QPoint& point);

    bool Active() const { return active_; }
    // The window that shows the drag picture (hidden when not over a tree).
    QLabel* PictureWindow() const { return picture_; }
    // Ends the drag without a drop.
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tree {
        QPointer<QTreeWidget> tree;
        int side;
        Target target;
    };
    Tree* TreeAt(const QPoint& globalPos);
    void PointerMoved(const QPoint& globalPos);
    void MoveTo(const QPoint& globalPos);
    void Finish(const QPoint& globalPos, bool dropped);

    DragState& drag_;
    TransferList& transfers_;
    std::vector<Tree> trees_;
    QLabel* picture_;
    bool active_ = false;
    // The pointer has left the press's spot by the drag distance.
    bool moved_ = false;
    QPoint start_;
    Tree* hovered_ = nullptr;
    bool canDrop_ = false;
};

} // namespace quendrel::gui
