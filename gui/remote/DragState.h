#pragma once
// The drag of marked files between and within the remote-mode trees. A click
// on a file marks it and starts a drag at once; the drag ends with the drop or
// with the next click. One per window, shared by both trees (the main frame's
// remote-mode window owns it); used on the window's thread only.
//
//   dragging    1 from a click on a file until the drop or the next click
//               (a drag from another program finds 0 and is refused)
//   sourceSide  the tree the drag started in: kPcSide or kTerminalSide
//               (gui/remote/TransferList.h)
//   picture     what follows the pointer: the node's own picture for one
//               file, SeveralFilesDragPicture() (gui/remote/NodePictures.h)
//               when two or more files are marked

#include <QPixmap>

namespace quendrel::gui {

struct DragState {
    int dragging = 0;
    int sourceSide = 0;
    QPixmap picture;

    // The next click, a drop or a cancel: nothing is being dragged.
    void End()
    {
        dragging = 0;
        picture = QPixmap();
    }
};

} // namespace quendrel::gui
