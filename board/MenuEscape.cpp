// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuEscape.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace zyurven {

MenuEscape::MenuEscape(QMenuBar& bar, QMenu& menu, QWidget& home) : QObject(&bar), bar_(bar), menu_(menu), home_(home)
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
    // In its keyboard mode (Alt+letter opened the menu) the bar holds the
    // keyboard and would take the next Esc for itself; losing the keyboard
    // it leaves that mode. A menu opened by the mouse leaves the keyboard
    // where it was.
    const bool keyboardMode = bar_.hasFocus();
    menu_.hide();
    if (keyboardMode)
        home_.setFocus(Qt::MenuBarFocusReason);
    return true;
}

}  // namespace zyurven
