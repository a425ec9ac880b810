#pragma once
// The pictures of the nodes of both remote-mode trees (the PC tree and the
// terminal tree), drawn at run time for this program. A node's picture index,
// its NodeImage, is the only record of its kind: the trees tell a disk from a
// folder or a file by it, so the index travels with the node (kNodeImageRole)
// and the icon is only what the user sees of it.
//
//   index  picture                 terminal tree                     PC tree
//   0      a desktop computer      placeholder child of a disk       root "PC", placeholder children
//   1      the hand-held terminal  root "PDT", placeholder of a      a drive of any other kind
//                                  folder
//   2      a removable drive       -                                 removable drive
//   3      a hard disk             disk                              fixed drive
//   4      a CD drive              -                                 CD-ROM drive
//   5      a folder                folder                            folder
//   6      a sheet of paper        file                              file

#include <QIcon>
#include <QPixmap>

class QTreeWidgetItem;

namespace quendrel::gui {

enum NodeImage : int {
    kImageComputer = 0,
    kImageTerminal = 1,
    kImageRemovable = 2,
    kImageHardDisk = 3,
    kImageCdDrive = 4,
    kImageFolder = 5,
    kImageFile = 6,
};
constexpr int kNodeImageCount = 7;
// The pictures are 16 x 16 pixels; the icons carry a 32-pixel drawing as well
// for screens that scale.
constexpr int kNodePictureSize = 16;

// Item data role under which a tree node keeps its NodeImage (an int).
constexpr int kNodeImageRole = Qt::UserRole + 1;

// The picture of a NodeImage, or a null icon for an index outside 0..6.
QIcon NodePicture(int image);
// One drawing of it at size x size pixels (null outside 0..6).
QPixmap NodePixmap(int image, int size = kNodePictureSize);

// The drag picture when more than one file is dragged: a stack of sheets
// with a plus sign (32 x 32 pixels).
QPixmap SeveralFilesDragPicture();

// Gives a node its kind and the matching picture.
void SetNodeImage(QTreeWidgetItem* node, int image);
// The node's NodeImage; -1 for no node or a node without one.
int NodeImageOf(const QTreeWidgetItem* node);

} // namespace quendrel::gui
