#include "gui/project/ProjectFrame.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace quendrel::gui {

ProjectFrame::ProjectFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectFrame"));
    setWindowTitle(QStringLiteral("Project"));
    auto* tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("ProjectListPlaceholder"));
    tree->setHeaderLabel(QStringLiteral("Project"));
    view_ = tree;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void ProjectFrame::SetView(QWidget* view)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The layout hands back the item that held the placeholder: it is ours to delete.
    delete layout->replaceWidget(view_, view);
    delete view_;
    view_ = view;
}

} // namespace quendrel::gui
