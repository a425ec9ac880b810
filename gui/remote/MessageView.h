#pragma once
// CMessageView: the program's message log, the bottom pane of the remote-mode
// window. One list of text lines; the newest line is always at the top. Each
// line shows the local time it was added in front of its text. The user can
// select lines with the mouse or the keyboard (Shift and Ctrl with the arrows,
// Ctrl+A) and copy, clear or save them through the list's context menu.

#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace quendrel::gui {

class MessageView : public QWidget {
    Q_OBJECT
public:
    explicit MessageView(QWidget* parent = nullptr);

    // Inserts the text as the new first line, stamped with the time of now.
    void AddLogLine(const QString& text);
    // The texts of the lines from top to bottom, without their time stamps.
    QStringList Lines() const;
    // The lines as shown (time stamp and text), from top to bottom.
    QStringList ShownLines() const;
    // The newest lines' texts, newest first, at most count of them.
    QStringList LastLines(int count) const;
    // Context menu and translated texts in the interface language.
    void Retranslate();
    QListWidget* List() const { return list_; }

    // The context menu's commands.
    void CopySelection() const;
    void SelectAll();
    void Clear();
    // Save As...: asks for a file (through the chooser) and writes the log to it,
    // oldest line first; false when the user cancelled or the write failed (the
    // cause is in *error then).
    bool SaveAs(QString* error = nullptr);
    // Writes the log, oldest line first, each line with its time stamp.
    bool SaveTo(const QString& path, QString* error) const;
    // Where Save As asks for the file; the default opens a file dialog.
    void SetSavePathChooser(std::function<QString()> chooser) { chooseSavePath_ = std::move(chooser); }
    QList<QAction*> MenuActions() const;

signals:
    // A line was added: what the project mode's status line shows.
    void lineAdded(const QString& text);
    // A line was added or the log cleared.
    void linesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowContextMenu(const QPoint& globalPos);
    QString AskSavePath();

    QListWidget* list_;
    QAction* copy_;
    QAction* selectAll_;
    QAction* clear_;
    QAction* saveAs_;
    std::function<QString()> chooseSavePath_;
};

} // namespace quendrel::gui
