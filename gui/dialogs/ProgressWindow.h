#pragma once
// The window of CProgressDlg (form 136, English only): a centred text, a bar
// from 0 to 100 and a Cancel button, shown where the work can be stopped (a
// transfer, a defragmentation before its format). The model decides titles,
// labels, positions and whether Cancel shows.

#include "base/UserPrompts.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quendrel::gui {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    QString Label() const;
    int Position() const;
    bool ButtonHidden() const;
    // Whether the label line takes room (not for an empty label).
    bool LabelShown() const;
    static constexpr int kWidth = 300;

protected:
    // Escape and the close box cancel where Cancel is offered, else nothing.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ProgressWindowView;
    void ShowLabel(const QString& text);
    void SetCancel(std::function<void()> cancel);
    void PressCancel();
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* button_;
    bool closing_ = false;
    std::function<void()> cancel_;
};

// The ProgressView of the prompt seam over a ProgressWindow. The window lives
// as long as the view, or until its parent goes.
class ProgressWindowView : public ProgressView {
public:
    explicit ProgressWindowView(QWidget* parent);
    ~ProgressWindowView() override;
    void Show(const QString& title, const QString& label) override;
    void SetLabel(const QString& label) override;
    void SetPosition(int percent) override;
    void Close() override;
    void OfferCancel(std::function<void()> cancel) override;

    ProgressWindow* Window() const { return alive_ ? window_ : nullptr; }

private:
    ProgressWindow* window_;
    // Empty once the window is gone (its parent may take it along).
    QPointer<ProgressWindow> alive_;
};

} // namespace quendrel::gui
