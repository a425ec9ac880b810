/*
 * Builds a small fixed window that names the program, its version and its purpose. The constructor
 * does all the work, and the widgets are children of the dialog, so Qt deletes them with it.
 */
#include "gui/AboutDialog.h"

#include "base/ProgramIdentity.h"
#include "gui/GuiIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace quendrel::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About %1").arg(QLatin1String(kProgramName)));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(VersionLine(), this);
    version->setObjectName(QStringLiteral("AboutVersion"));
    auto* purpose = new QLabel(QStringLiteral("Links the PC with the hand-held data terminal in its cradle."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box only emits a signal; without this connection OK would not close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 and 1 beside both texts; the buttons take row 2 across both columns.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setHorizontalSpacing(16);
}

QString AboutDialog::VersionLine()
{
    return QStringLiteral("%1 Version %2").arg(QLatin1String(kProgramName), VersionText());
}

} // namespace quendrel::gui
