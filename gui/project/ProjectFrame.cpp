#include "gui/project/ProjectFrame.h"

#include <algorithm>

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quendrel::gui {

ProjectFrame::ProjectFrame(QWidget* parent) : QWidget(parent), recentLog_(new QLabel(this))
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
    recentLog_->setObjectName(QStringLiteral("RecentLog"));
    recentLog_->setTextFormat(Qt::PlainText);
    recentLog_->setContentsMargins(8, 2, 8, 4);
    recentLog_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    recentLog_->hide();
    layout->addWidget(recentLog_);
}

void ProjectFrame::ShowRecentLog(const QStringList& newestFirst)
{
    const bool wasShown = !recentLog_->isHidden();
    // Read top down in the order they came, as the status of the last work.
    QStringList lines = newestFirst.mid(0, kRecentLines);
    std::reverse(lines.begin(), lines.end());
    recentLog_->setText(lines.join(QLatin1Char('\n')));
    recentLog_->setToolTip(recentLog_->text());
    recentLog_->setVisible(!lines.isEmpty());
    // The window was sized to the form: it grows by the lines rather than
    // cutting the form's bottom off.
    QWidget* top = window();
    if (!wasShown && !lines.isEmpty() && top && top->isVisible() && !top->isMaximized() && isVisible())
        top->resize(top->width(), top->height() + recentLog_->sizeHint().height());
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
