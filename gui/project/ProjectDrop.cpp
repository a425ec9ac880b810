// Project files dropped on the project view from a file manager: a drop of
// local .ini files is added as Add adds them; anything else (a link, a file
// of another kind, a folder) is refused by the pointer.

#include "gui/project/ProjectView.h"

#include "base/UserPrompts.h"
#include "gui/frame/MainFrame.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace quendrel::gui {

namespace {
// The project files of a drop; empty unless every item is one.
QStringList DroppedProjectFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile() || info.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) != 0)
            return {};
        files << info.absoluteFilePath();
    }
    return files;
}
} // namespace

void ProjectView::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedProjectFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ProjectView::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedProjectFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ProjectView::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedProjectFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Added on the next turn of the event loop, outside the drag's own
    // handling, so a message of Add opens outside it.
    QTimer::singleShot(0, this, [this, files] { AddDroppedProjects(files); });
}

void ProjectView::AddDroppedProjects(const QStringList& files)
{
    for (const QString& file : files) {
        if (projectCount_ >= kMaxProjects) {
            frame_.Prompts().ShowMessage(Msg(msg::kTenProjectsAtOnce, MessageIcon::Exclamation));
            break;
        }
        LoadProject(file);
    }
    tree_->setFocus();
}

} // namespace quendrel::gui
