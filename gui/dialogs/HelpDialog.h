#pragma once
// Help > Help Topics: the program's help, opened at a topic by its context
// number. The help is built in: one page that says how to connect a cradle and
// how to use the simulated terminal, then lists every command with what it
// does, in the interface language of the command prompts.

#include <QDialog>

class QTextBrowser;

namespace quendrel::gui {

class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);

    // Opens the help modal at the topic with this context number.
    static void ShowTopic(int contextNumber, QWidget* parent);
    // The help page as HTML; each topic is an anchor named by its number.
    static QString Page();
    static QString ConnectingTopic();
    static QString SimulatorTopic();
    void ScrollToTopic(int contextNumber);

private:
    QTextBrowser* browser_;
};

} // namespace quendrel::gui
