// Every window of the game shows the look in force from the moment it
// comes up, and window managers that read a window's class and title only
// when they take it on (xfwm4, openbox's own records) learn the disguise's:
//
// - while the disguise is on, each window of ours other than the main one
//   is mapped wearing it, and once the window manager has taken it on it
//   wears the look in force (the main window dresses itself the same way);
// - pop-ups (menus, lists, a file name's completions) made while the game is
//   disguised take the disguise's class at once;
// - every title reaches the X server's older WM_NAME as the X conventions
//   encode it (platform/WindowNames.h).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "ui/WindowAppearance.h"

class QWidget;

namespace zyurven {

class WindowDresser : public QObject {
public:
    // Watches every window of the application; `main` dresses itself.
    // `mapLook` gives the disguise while it is on, else nothing.
    WindowDresser(QWidget& main, std::function<std::optional<Look>()> mapLook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Showing(QWidget& window);

    QWidget& main_;
    std::function<std::optional<Look>()> mapLook_;
};

}  // namespace zyurven
