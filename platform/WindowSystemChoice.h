// Which window system the game's windows go to. Only on X11 can a window
// change its class (WM_CLASS) after it has appeared, which the disguise
// needs to take the game off its menu entry in task lists: a native Wayland
// window's app_id is set once, when it first appears. On a Wayland desktop
// that runs XWayland (as GNOME, KDE Plasma and weston can), the game therefore
// goes to XWayland.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// Before the application object is made: where the player has not chosen a
// Qt platform (QT_QPA_PLATFORM) and an X display is named (DISPLAY), the
// game's windows go to X11, and to Wayland only when X11 cannot be reached.
void PreferX11();

}  // namespace zyurven
