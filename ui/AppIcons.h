// SPDX-License-Identifier: GPL-3.0-or-later
//
// The icons embedded in the program: the game's own icon (AICON_MAIN) and
// the icon of each row of the disguise table (resources/DisguiseTable.h),
// each at 32 x 32 and 16 x 16, and, on screens of other device-pixel ratios,
// at those sizes drawn for the device pixels.
//
// Each icon is built once per application object; the functions below hand
// out shared copies of it (equal cacheKey()), so changing the window's look
// again and again costs no memory.
#pragma once

#include <QIcon>
#include <QString>

#include "resources/DisguiseTable.h"

namespace zyurven {

// One disguise icon for each row of the disguise table.
inline constexpr int kDisguiseIconCount = kDisguiseCount;

// The game's icon (window, taskbar, About box).
QIcon MainIcon();

// The game's icon with a 48-pixel picture besides 16 and 32, for a window
// without an owner whose frame or task list may ask for a larger one (the
// help window): a window manager that finds no picture of the size it wants
// shows none of ours.
QIcon LargeMainIcon();

// The icon of disguise row `row`; a row outside the table gives MainIcon().
QIcon DisguiseIcon(int row);

// The icon of an icon resource name: kMainIconName or the IconName of a
// disguise row, spelt exactly. An unknown name gives a null icon.
QIcon IconByName(const QString& name);

}  // namespace zyurven
