#include "gui/dialogs/AboutDialog.h"

#include "base/ProgramIdentity.h"
#include "gui/GuiIcons.h"
#include "gui/WindowLook.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace quendrel::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    SetDialogFrame(*this);
    setWindowTitle(QStringLiteral("About %1").arg(QLatin1String(kProgramName)));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setAccessibleName(QLatin1String(kProgramName));
    auto* version = new QLabel(VersionLine(), this);
    version->setObjectName(QStringLiteral("AboutVersion"));
    auto* copyright = new QLabel(CopyrightLine(), this);
    copyright->setObjectName(QStringLiteral("AboutCopyright"));
    auto* purpose = new QLabel(QStringLiteral("Links the PC with the hand-held data terminal in its cradle."), this);
    for (QLabel* line : {version, copyright, purpose})
        SetAccessibleText(line, line->text());
    // OK is the only button and has the accept role, so accepted is the one signal to connect.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // A form of fixed size, like the dialog templates it stands for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The icon spans the rows of the three text lines and stays at their top.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(copyright, 1, 1);
    layout->addWidget(purpose, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setHorizontalSpacing(16);
}

QString AboutDialog::VersionLine()
{
    return QStringLiteral("%1 Version %2").arg(QLatin1String(kProgramName), VersionText());
}

QString AboutDialog::CopyrightLine()
{
    // Decoded as UTF-8, so a character beyond ASCII stays whole.
    return QString::fromUtf8(kCopyright);
}

} // namespace quendrel::gui
