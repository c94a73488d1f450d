// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuEscape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace zyurven {

MenuEscape::MenuEscape(QMenuBar& bar, QMenu& menu) : QObject(&bar), bar_(bar), menu_(menu)
{
    menu_.installEventFilter(this);
}

bool MenuEscape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &menu_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    menu_.hide();
    // The bar, in its keyboard mode since Alt+letter opened the menu, leaves
    // it on Esc and gives the keyboard back to the widget that had it (the
    // board); out of that mode, the bar lets Esc pass.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar_, &escape);
    return true;
}

}  // namespace zyurven
