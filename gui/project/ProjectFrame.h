#pragma once
// CChildFrame with the project-mode window. Its document is titled "Project",
// which is how the mode switch tells the two windows apart. It holds the
// project view (ProjectView), which the main frame puts in place of the empty
// list it starts with.

#include <QStringList>
#include <QWidget>

class QLabel;
class QTreeWidget;

namespace quendrel::gui {

class ProjectFrame : public QWidget {
    Q_OBJECT
public:
    explicit ProjectFrame(QWidget* parent = nullptr);

    // Puts the real project view in place of the placeholder; the frame owns it.
    void SetView(QWidget* view);
    QWidget* View() const { return view_; }

    // The newest log lines (newest first) under the form, since project mode
    // has no log pane; hidden while the log is empty.
    void ShowRecentLog(const QStringList& newestFirst);
    QLabel* RecentLog() const { return recentLog_; }
    static constexpr int kRecentLines = 3;

private:
    QWidget* view_;
    QLabel* recentLog_;
};

} // namespace quendrel::gui
