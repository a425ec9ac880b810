#pragma once
// CMessageView: the program's message log, the bottom pane of the remote-mode
// window. One list of text lines; the newest line is always at the top. The
// log starts empty at every start and is never trimmed, cleared or saved.

#include <QStringList>
#include <QWidget>

class QListWidget;

namespace quendrel::gui {

class MessageView : public QWidget {
    Q_OBJECT
public:
    explicit MessageView(QWidget* parent = nullptr);

    // Inserts the text as the new first line; nothing is added to it.
    void AddLogLine(const QString& text);
    // The lines from top to bottom.
    QStringList Lines() const;
    // The list's accessible name in the interface language.
    void Retranslate();
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace quendrel::gui
