// Where a window manager counts a window's size steps from. On a screen of a
// fractional device-pixel ratio Qt asks for resize steps of one logical pixel
// in whole device pixels (2 at 1.75) and counts them from a base size of
// nothing; a window manager that honours the steps (openbox) then makes a
// window of 692 logical pixels at 1.75 (1211 device pixels) 1210 wide, short
// of what it asked for, and the last column of device pixels is never
// painted. Counted from the window's own smallest size, as a window manager
// would count them with no base size given at all, the steps keep it whole.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWidget>

namespace zyurven {

inline void CountSizeStepsFrom(QWidget& window, QSize smallest)
{
    window.setBaseSize(smallest);
}

}  // namespace zyurven
