#pragma once
// The main frame's status bar: pane 0 (the rest of the bar) with the idle text
// "Ready", the texts of SetStatusText and, while a command is highlighted, its
// prompt; pane 1 (100 pixels) with the port in use or the offline icon; pane 2
// (32 pixels) with the serial writer's activity icon only.

#include <QStatusBar>

class QLabel;

namespace quendrel::gui {

class FrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit FrameStatusBar(QWidget* parent = nullptr);

    // Pane 0: the lasting text (a command prompt covers it only while shown).
    void SetText(const QString& text);
    QString Text() const;
    // The first pane's text as it is painted: cut with "…" when the pane is too narrow.
    QString ShownText() const;
    // The idle text "Ready" in the interface language, when it is on show.
    void Retranslate();

    // Pane 1: the port text, or the offline look (empty text and icon 138).
    void ShowPort(const QString& text);
    void ShowOffline();
    QString PortText() const;
    // The port text shows whole in its pane.
    bool PortTextFits() const;
    bool PortOffline() const { return portOffline_; }

    // Pane 2: frames 1 to 4 show the activity icon, any other value removes it.
    void SetActivity(int frame);
    int ActivityFrame() const { return activityFrame_; }

    static constexpr int kPortPaneWidth = 100;
    static constexpr int kActivityPaneWidth = 32;
    static constexpr double kSmallestPortType = 6.0;

private:
    QLabel* text_;
    QLabel* port_;
    QLabel* activity_;
    bool portOffline_ = false;
    bool idle_ = true;
    int activityFrame_ = 0;
};

} // namespace quendrel::gui
