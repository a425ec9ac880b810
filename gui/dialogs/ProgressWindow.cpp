/*
 * Shows progress in a window the user cannot simply dismiss: the button, Escape and a close
 * request all go to PressCancel, which asks the current handler once. ProgressWindowView drives
 * it: Show resets the window and removes any earlier handler, so OfferCancel has to follow Show,
 * and Close raises closing_ so that its own close gets through. Once the parent has destroyed the
 * window, the view's calls do nothing.
 */
#include "gui/dialogs/ProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quendrel::gui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      label_(new QLabel(QStringLiteral("Static"), this)), bar_(new QProgressBar(this)),
      button_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Process"));
    bar_->setAccessibleName(windowTitle());
    button_->setAccessibleName(button_->text());
    label_->setObjectName(QStringLiteral("ProgressLabel"));
    label_->setAlignment(Qt::AlignCenter);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    button_->hide();
    connect(button_, &QPushButton::clicked, this, &ProgressWindow::PressCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 10, 24, 14);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    setFixedWidth(kWidth);
    // Needs the layout installed, since ShowLabel activates it to fix the height.
    ShowLabel(label_->text());
}

void ProgressWindow::ShowLabel(const QString& text)
{
    label_->setText(text);
    // The format wait and the defragmentation have no label: the bar then
    // sits under the title bar instead of below an empty line.
    label_->setVisible(!text.isEmpty());
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

QString ProgressWindow::Label() const
{
    return label_->text();
}
int ProgressWindow::Position() const
{
    return bar_->value();
}
bool ProgressWindow::LabelShown() const
{
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // window is not shown.
    return !label_->isHidden();
}
bool ProgressWindow::ButtonHidden() const
{
    return button_->isHidden();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    PressCancel();
}

void ProgressWindow::reject()
{
    PressCancel();
}

// An empty function hides the button. Enabling it again lets a new handler be called after an
// earlier one was used.
void ProgressWindow::SetCancel(std::function<void()> cancel)
{
    cancel_ = std::move(cancel);
    button_->setEnabled(true);
    button_->setVisible(bool(cancel_));
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

void ProgressWindow::PressCancel()
{
    if (!cancel_ || !button_->isEnabled())
        return;
    // Asked once: the work ends at its next wait, and the window closes with it.
    button_->setEnabled(false);
    // The button is disabled by now, so a press or Escape that arrives during this call does
    // nothing.
    cancel_();
}

ProgressWindowView::ProgressWindowView(QWidget* parent) : window_(new ProgressWindow(parent)), alive_(window_) {}

ProgressWindowView::~ProgressWindowView()
{
    // The parent may have taken the window with it already.
    if (alive_) {
        window_->hide();
        // Deletion waits for the event loop, so a window still handling an event is not destroyed
        // under it.
        window_->deleteLater();
    }
}

void ProgressWindowView::Show(const QString& title, const QString& label)
{
    if (!alive_)
        return;
    window_->setWindowTitle(title);
    // A screen reader names the bar by what it measures.
    window_->bar_->setAccessibleName(title);
    window_->ShowLabel(label);
    window_->SetCancel({});
    window_->bar_->setValue(0);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ProgressWindowView::SetLabel(const QString& label)
{
    if (!alive_)
        return;
    window_->ShowLabel(label);
}

void ProgressWindowView::SetPosition(int percent)
{
    if (!alive_)
        return;
    // QProgressBar ignores a value outside its range, so 130 is sent as 100 and -5 as 0.
    window_->bar_->setValue(std::clamp(percent, 0, 100));
}

void ProgressWindowView::OfferCancel(std::function<void()> cancel)
{
    if (alive_)
        window_->SetCancel(std::move(cancel));
}

void ProgressWindowView::Close()
{
    if (!alive_)
        return;
    window_->closing_ = true;
    window_->close();
    // The window still exists and can be shown again, and then a close by the user must be refused
    // as before.
    window_->closing_ = false;
}

} // namespace quendrel::gui
