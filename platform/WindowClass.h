// The X11 window class (WM_CLASS) of a top-level window: the name through
// which desktops tie a window to its menu entry (StartupWMClass), and then
// show the entry's name and icon in task lists and switchers.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWidget;
class QWindow;

namespace zyurven {

// Gives `window` the class `name` (as both the instance and the class name),
// or, with an empty name, the class it was created with. Does nothing on a
// platform other than X11 and for a window that does not exist there yet.
void SetWindowClass(QWidget& window, const QByteArray& name);
void SetWindowClass(QWindow& window, const QByteArray& name);

// The window's class as it stands on the X server: instance and class name,
// each followed by a zero byte. Empty when there is none or no X server.
QByteArray WindowClassOf(const QWidget& window);

}  // namespace zyurven
