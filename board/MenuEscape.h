// Esc in a menu of the menu bar closes the menu and hands the keyboard back
// to the board at once, however the menu was opened (the mouse, Alt+letter):
// the next Esc minimises the game. Qt would leave the bar in its keyboard
// mode (a title highlighted, the arrows moving along the bar), and that mode
// would take the next Esc for itself.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;
class QMenuBar;
class QWidget;

namespace zyurven {

class MenuEscape : public QObject {
public:
    // Watches `menu`, one of the bar's menus; the keyboard goes back to
    // `home` (the board). Lives as long as the bar.
    MenuEscape(QMenuBar& bar, QMenu& menu, QWidget& home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar& bar_;
    QMenu& menu_;
    QWidget& home_;
};

}  // namespace zyurven
