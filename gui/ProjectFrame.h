#pragma once
// CChildFrame with the project-mode window. Its document is titled "Project",
// which is how the mode switch tells the two windows apart. The project view
// itself (the loaded projects and their buttons) takes its place later; until
// then the window shows an empty project list and no commands of its own.

#include <QWidget>

class QTreeWidget;

namespace quendrel::gui {

class ProjectFrame : public QWidget {
    Q_OBJECT
public:
    explicit ProjectFrame(QWidget* parent = nullptr);

    // Puts the real project view in place of the placeholder; the frame owns it.
    void SetView(QWidget* view);
    QWidget* View() const { return view_; }

private:
    QWidget* view_;
};

} // namespace quendrel::gui
