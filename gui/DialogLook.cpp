#include "gui/DialogLook.h"

#include <QWidget>

namespace quendrel::gui {

void UseDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
}

void NameForAccess(QWidget* control, const QString& caption)
{
    QString name = caption;
    // A doubled '&' is a literal ampersand; a single one marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    control->setAccessibleName(name.trimmed());
}

} // namespace quendrel::gui
