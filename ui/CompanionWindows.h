// The game's independent windows (the help window) go and come with the main
// window: minimised, the game leaves nothing of its own on screen or in the
// desktop's window list.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace zyurven {

class CompanionWindows {
public:
    // The main window was minimised: hides every other top-level window of
    // ours on screen that has no owner (dialogs go with their owner through
    // the window manager) and remembers them.
    void HideWith(const QWidget& main);
    // The main window was restored: shows again, behind it, what HideWith
    // hid and is still there; the main window keeps the focus.
    void ShowWith(QWidget& main);

private:
    QList<QPointer<QWidget>> hidden_;
};

}  // namespace zyurven
