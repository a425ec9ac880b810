#pragma once
// Checks that every control a user can reach in a window has an accessible
// name and a role, as a screen reader or a test robot finds it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace quendrel::test {

inline bool IsControl(QWidget* w)
{
    // The edit inside a combo or spin box is part of it, not a control of its own.
    if (qobject_cast<QLineEdit*>(w))
        return !qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QProgressBar*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// Returns the names found, in the order of the window's children.
inline QStringList ExpectEveryControlAccessible(QWidget& window)
{
    QStringList names;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // What the window never shows (a tree's hidden header, the toolbar's
        // overflow button while all fits) is not a control the user meets.
        if (!IsControl(w) || w->window() != &window || !w->isVisibleTo(&window))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        EXPECT_NE(a, nullptr) << w->metaObject()->className();
        if (!a)
            continue;
        // A list box's name on Linux is its value; its label comes as a relation.
        QString name = a->text(QAccessible::Name);
        if (qobject_cast<QComboBox*>(w)) {
            const auto labels = a->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
        }
        EXPECT_FALSE(name.trimmed().isEmpty()) << w->metaObject()->className() << ' ' << w->objectName().toStdString();
        EXPECT_NE(a->role(), QAccessible::NoRole) << name.toStdString();
        EXPECT_NE(a->role(), QAccessible::Client) << name.toStdString();
        names << name;
    }
    return names;
}

} // namespace quendrel::test
