#pragma once
// Files dropped on the terminal tree from another program (a file manager):
// accepted when every URL of the drop is a local file (no folder, nothing
// remote, no text), on a node that may take them; the files are then sent as
// a PC-to-terminal copy, with every rule of that copy (the overwrite question,
// the log line). The program's own drags between the trees do not come here:
// they are not drags of the platform.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace quendrel::gui {

class FileManagerDrop : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The node a drop at the point (in the viewport) would land on, drawn
        // as the drop target; null: none may take files now.
        std::function<QTreeWidgetItem*(const QPoint& point)> target;
        // The drag left or ended.
        std::function<void()> leave;
        // Sends the files to the node; called after the drop's own event.
        std::function<void(const QStringList& files, QTreeWidgetItem* node)> send;
    };
    FileManagerDrop(QTreeWidget* tree, Hooks hooks, QObject* parent);

    // The local files a drop carries, or nothing when anything else is in it.
    static QStringList LocalFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Accept(QDropEvent* event);

    // The viewport's last events come while the tree is being destroyed:
    // only drag events, which a live tree alone receives, touch the tree.
    QTreeWidget* tree_;
    QPointer<QWidget> viewport_;
    Hooks hooks_;
};

} // namespace quendrel::gui
