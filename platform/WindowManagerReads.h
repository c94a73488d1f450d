// Window managers that read a window's class and title only when they take
// it on (when it is mapped: xfwm4's Alt+Tab shows the class it read then,
// openbox keeps them as _OB_APP_CLASS and _OB_APP_TITLE for its rules), and
// how the game makes them read them again.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>
#include <functional>

class QWindow;

namespace zyurven {

// Notes the class `window` has as the one the window manager reads: call it
// just before the window is mapped.
void NoteClassAtMap(QWindow& window);

// Whether the window's class is still the one noted at its map.
bool ClassKnownToWindowManager(const QWindow& window);

// Hands a minimised window to the window manager anew, so that it reads the
// window's class and title as they stand: once the window manager has made
// it iconic (at once if it has already), the window is withdrawn as the X
// conventions say and mapped again minimised; it stays in the window list,
// minimised, behind the windows mapped since. The window manager's passing
// reports of the window's state on the way do not reach Qt, which keeps the
// window minimised throughout. Does nothing off X11, and nothing more should
// the window be restored meanwhile or the window manager not let it go.
void RemapMinimised(QWindow& window);

// Calls `then` (from the event loop) once the window manager has taken
// `window` on (set its WM_STATE), unless the window is gone by then.
void WhenWindowManagerTakes(QWindow& window, std::function<void()> then);

}  // namespace zyurven
