#include "gui/WindowLook.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpacerItem>

#include <algorithm>

namespace quendrel::gui {

namespace {
// Room the window manager takes beside a title: the icon and the buttons of the
// title bar, with a margin.
constexpr int kTitleBarExtra = 160;
constexpr int kNarrowestBox = 280;
} // namespace

void SetDialogFrame(QDialog& dialog)
{
    // The customize hint makes the window manager take exactly these buttons.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
}

QString WithoutAccessKeyMarks(const QString& caption)
{
    QString text = caption;
    // "&&" is a literal ampersand; a single '&' marks the access key.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

QString AccessibleTextOf(const QString& caption)
{
    QString text = WithoutAccessKeyMarks(caption);
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    // The Chinese form of an access key, "(&F)", leaves "(F)" behind.
    static const QRegularExpression accessKey(QStringLiteral("\\([A-Za-z0-9]\\)$"));
    return text.remove(accessKey).trimmed();
}

void SetAccessibleText(QWidget* control, const QString& caption)
{
    control->setAccessibleName(AccessibleTextOf(caption));
}

void SetLabel(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    SetAccessibleText(label, label->text());
    SetAccessibleText(control, label->text());
}

void KeepTitleVisible(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int title = QFontMetrics(QGuiApplication::font()).horizontalAdvance(box.windowTitle());
    const int width = std::max(kNarrowestBox, title + kTitleBarExtra);
    // A message box sizes itself to its text; a spacer across its grid keeps it
    // from getting narrower than its title bar needs.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace quendrel::gui
