#include "gui/remote/FileManagerDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace quendrel::gui {

FileManagerDrop::FileManagerDrop(QTreeWidget* tree, Hooks hooks, QObject* parent)
    : QObject(parent), tree_(tree), viewport_(tree->viewport()), hooks_(std::move(hooks))
{
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
}

QStringList FileManagerDrop::LocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList files;
    for (const QUrl& url : data->urls()) {
        const QFileInfo info(url.toLocalFile());
        if (!url.isLocalFile() || !info.isFile())
            return {};
        files << info.absoluteFilePath();
    }
    return files;
}

bool FileManagerDrop::Accept(QDropEvent* event)
{
    QTreeWidgetItem* node = LocalFiles(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction)
                                ? nullptr
                                : hooks_.target(event->position().toPoint());
    if (!node) {
        event->ignore();
        return false;
    }
    // A copy whatever the source offers: the file stays where it was.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool FileManagerDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool drag =
        type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave || type == QEvent::Drop;
    if (!drag || watched != viewport_)
        return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (!Accept(static_cast<QDropEvent*>(event)) && type == QEvent::DragMove)
            hooks_.leave();
        return true;
    case QEvent::DragLeave:
        hooks_.leave();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool accepted = Accept(drop);
        const QStringList files = LocalFiles(drop->mimeData());
        const QPersistentModelIndex target =
            accepted ? QPersistentModelIndex(tree_->indexAt(drop->position().toPoint())) : QPersistentModelIndex();
        hooks_.leave();
        // The copy runs after the drop: the source program is not kept
        // waiting on the transfer, and its questions open outside the drop.
        if (accepted) {
            QTimer::singleShot(0, this, [this, files, target, tree = QPointer<QTreeWidget>(tree_)] {
                if (QTreeWidgetItem* node = tree && target.isValid() ? tree->itemFromIndex(target) : nullptr)
                    hooks_.send(files, node);
            });
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quendrel::gui
