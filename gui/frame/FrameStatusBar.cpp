#include "gui/frame/FrameStatusBar.h"

#include "gui/GuiIcons.h"
#include "res/Strings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace quendrel::gui {

namespace {
// The first pane: a text longer than the pane ("Passing" with a deep path, a
// long prompt in a narrow window) ends in "…" where the pane ends, instead of
// stopping mid-letter. text() keeps it whole; the tool tip shows it whole.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

    QString Shown() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.drawText(contentsRect(), static_cast<int>(alignment()), Shown());
    }
};

QLabel* SunkenPane(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    return label;
}
} // namespace

FrameStatusBar::FrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    text_ = new ElidingLabel(Str(msg::kReady), this);
    text_->setContentsMargins(2, 0, 2, 0);
    // A long text never widens the window.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(text_, 1);

    port_ = SunkenPane(this);
    port_->setFixedWidth(kPortPaneWidth);
    port_->setAlignment(Qt::AlignCenter);
    addPermanentWidget(port_);

    activity_ = SunkenPane(this);
    activity_->setFixedWidth(kActivityPaneWidth);
    activity_->setAlignment(Qt::AlignCenter);
    addPermanentWidget(activity_);
    // The size grip of a resizable window would sit beside the last pane.
    setSizeGripEnabled(true);
}

void FrameStatusBar::SetText(const QString& text)
{
    idle_ = text == Str(msg::kReady);
    text_->setText(text);
    text_->setToolTip(idle_ ? QString() : text);
    // A prompt still on show would hide the new text until the pointer moves on.
    clearMessage();
}

void FrameStatusBar::Retranslate()
{
    // The frame is built before the interface language is known.
    if (idle_)
        text_->setText(Str(msg::kReady));
}

QString FrameStatusBar::Text() const
{
    return text_->text();
}

QString FrameStatusBar::ShownText() const
{
    return static_cast<const ElidingLabel*>(text_)->Shown();
}

void FrameStatusBar::ShowPort(const QString& text)
{
    portOffline_ = false;
    port_->setPixmap(QPixmap());
    // The pane keeps its width: a long port text ("Com1,115200,N,8,1") is set in
    // a smaller type rather than cut off.
    QFont type = font();
    const int room = kPortPaneWidth - 2 * port_->frameWidth() - 6;
    while (QFontMetrics(type).horizontalAdvance(text) > room && type.pointSizeF() > kSmallestPortType)
        type.setPointSizeF(type.pointSizeF() - 0.5);
    // A device path with its settings ("/dev/ttyUSB0,115200,N,8,1") may not fit
    // even so: the pane then grows to show it whole.
    const int needed = QFontMetrics(type).horizontalAdvance(text) + kPortPaneWidth - room;
    port_->setFixedWidth(std::max(kPortPaneWidth, needed));
    port_->setFont(type);
    port_->setText(text);
    port_->setToolTip(text);
}

void FrameStatusBar::ShowOffline()
{
    portOffline_ = true;
    port_->setFixedWidth(kPortPaneWidth);
    port_->setText(QString());
    port_->setPixmap(OfflineIcon().pixmap(16, 16));
    port_->setToolTip(QString());
}

bool FrameStatusBar::PortTextFits() const
{
    const QMargins m = port_->contentsMargins();
    const int room = port_->maximumWidth() - 2 * port_->frameWidth() - m.left() - m.right();
    return QFontMetrics(port_->font()).horizontalAdvance(port_->text()) <= room;
}

QString FrameStatusBar::PortText() const
{
    return port_->text();
}

void FrameStatusBar::SetActivity(int frame)
{
    activityFrame_ = (frame >= 1 && frame <= 4) ? frame : 0;
    if (activityFrame_ == 0)
        activity_->setPixmap(QPixmap());
    else
        activity_->setPixmap(ActivityIcon(activityFrame_).pixmap(16, 16));
}

} // namespace quendrel::gui
