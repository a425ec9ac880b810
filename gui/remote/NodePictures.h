#pragma once
// The pictures of the nodes of both remote-mode trees (the PC tree and the
// terminal tree). The generic ones (computer, drives, folder, file) are the
// desktop icon theme's where it has them, so they follow a dark palette and any
// scale; the program's own SVG drawings (res/pictures/node-*.svg, rendered by
// the build and embedded) stand in for those it has not, and the hand-held is
// always the program's own. A node's picture index,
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
#include <QString>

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
// The trees show the pictures at 16 x 16 points; the build renders the
// program's own for one, one and a half, two and three device pixels per point.
constexpr int kNodePictureSize = 16;
constexpr int kNodeRenderedSizes[] = {16, 24, 32, 48};

// Item data role under which a tree node keeps its NodeImage (an int).
constexpr int kNodeImageRole = Qt::UserRole + 1;

// The picture of a NodeImage, or a null icon for an index outside 0..6. Made
// once, on the first call, for all seven (the trees call it on the window's
// thread before they make a node): every node refers to one of these seven
// shared icons, and a tree of many thousand nodes holds no picture of its own.
QIcon NodePicture(int image);
// The picture as the trees show it, at size x size points (null outside 0..6).
QPixmap NodePixmap(int image, int size = kNodePictureSize);
// The picture as the icon theme in use now gives it: the theme's where it has
// one, else the program's own (null outside 0..6). NodePicture keeps the
// first of each.
QIcon MakeNodePicture(int image);
// The embedded render of the program's own picture at one size (a resource
// path, empty outside 0..6).
QString OwnNodePictureFile(int image, int size);

// The drag picture when more than one file is dragged: a stack of sheets
// with a plus sign (32 x 32 pixels).
QPixmap SeveralFilesDragPicture();

// Gives a node its kind and the matching picture.
void SetNodeImage(QTreeWidgetItem* node, int image);
// The node's NodeImage; -1 for no node or a node without one.
int NodeImageOf(const QTreeWidgetItem* node);

} // namespace quendrel::gui
