#pragma once
// CSplitterFrame: the remote-mode window. An outer splitter of two rows holds
// an inner splitter of two columns above (the PC tree left, the terminal tree
// right) and the message log below. Until a tree is put in place its column is
// an empty tree that only names its side.
//
// The window also owns what its two trees share: the transfer list of marked
// files, the drag state, and the router of the trees' commands with their
// context menu.

#include "gui/remote/DragState.h"

#include <QWidget>

#include <optional>

class QSplitter;

namespace quendrel::gui {

class MessageView;
class TransferList;
class TreeCommands;

class RemoteFrame : public QWidget {
    Q_OBJECT
public:
    explicit RemoteFrame(QWidget* parent = nullptr);

    MessageView* Log() const { return log_; }
    QWidget* PcPane() const;
    QWidget* TerminalPane() const;
    // Puts the real views in place of the placeholders; the frame owns them.
    void SetPcView(QWidget* view);
    void SetTerminalView(QWidget* view);

    // Every resize of the main frame: the upper row takes the given height and
    // the left column the given width (ideal sizes, minimum 0).
    void SetSplitSizes(int topHeight, int leftWidth);
    // The shares (per mille) of the upper row and the left column once the user
    // moved a splitter or a remembered layout set them: from then on a resize
    // keeps them instead of splitting into halves. Unset: nothing.
    std::optional<int> TopShare() const { return topShare_; }
    std::optional<int> LeftShare() const { return leftShare_; }
    void SetShares(std::optional<int> top, std::optional<int> left);
    QSplitter* Outer() const { return outer_; }
    QSplitter* Inner() const { return inner_; }

    // The three panes in the order F6 visits them.
    QList<QWidget*> Panes() const;

    TransferList& Transfers() const { return *transfers_; }
    DragState& Drag() { return drag_; }
    TreeCommands& Commands() const { return *commands_; }

    static constexpr int kTopRowMinimum = 200;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplySplitSizes();

    QSplitter* outer_;
    QSplitter* inner_;
    MessageView* log_;
    TransferList* transfers_;
    TreeCommands* commands_;
    DragState drag_;
    // The sizes the main frame last asked for; 0 before its first resize.
    int wantedTop_ = 0;
    int wantedLeft_ = 0;
    std::optional<int> topShare_;
    std::optional<int> leftShare_;
};

} // namespace quendrel::gui
