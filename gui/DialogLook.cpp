/*
 * Names a control for assistive technology by its caption, trailing colon included.
 */
#include "gui/DialogLook.h"

#include "gui/WindowLook.h"

#include <QWidget>

namespace quendrel::gui {

void NameForAccess(QWidget* control, const QString& caption)
{
    control->setAccessibleName(WithoutAccessKeyMarks(caption));
}

} // namespace quendrel::gui
