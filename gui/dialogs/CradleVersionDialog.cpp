#include "gui/dialogs/CradleVersionDialog.h"

#include "gui/WindowLook.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace quendrel::gui {

CradleVersionDialog::CradleVersionDialog(int tenths, const QString& text, QWidget* parent)
    : QDialog(parent), tenths_(tenths), field_(new QLineEdit(text, this))
{
    setObjectName(QStringLiteral("CradleVersionDialog"));
    SetDialogFrame(*this);
    setWindowTitle(QStringLiteral("Cradle Version"));
    field_->setReadOnly(true);
    SetAccessibleText(field_, windowTitle());
    field_->setMinimumWidth(200);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(field_, 1);
    auto* layout = new QVBoxLayout(this);
    // A form of fixed size, like the dialog templates it stands for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString CradleVersionDialog::Text() const
{
    return field_->text();
}

} // namespace quendrel::gui
