// SPDX-License-Identifier: GPL-3.0-or-later
//
// The icons embedded in the program: the game's own icon (AICON_MAIN) and
// the eleven disguise icons, each at 32 x 32 and 16 x 16. The disguise rows
// follow the program list of the settings dialog: 0 calculator, 1 Windows
// Explorer, 2 Firefox, 3 Internet Explorer, 4 Messenger, 5 my computer,
// 6 Notepad, 7 Outlook Express, 8 Paint, 9 Winamp, 10 WordPad.
//
// Each icon is built once per application object; the functions below hand
// out shared copies of it (equal cacheKey()), so changing the window's look
// again and again costs no memory.
#pragma once

#include <QIcon>
#include <QString>

namespace zyurven {

inline constexpr int kDisguiseIconCount = 11;

// The game's icon (window, taskbar, About box).
QIcon MainIcon();

// The icon of disguise row `row`; a row outside 0..10 gives MainIcon().
QIcon DisguiseIcon(int row);

// The icon of an icon resource name: "AICON_MAIN" or one of "ICON_CALCULATOR",
// "ICON_EXPLORER", "ICON_FIREFOX", "ICON_IE", "ICON_MESSENGER", "ICON_MYCOMP",
// "ICON_NOTEPAD", "ICON_OUTLOOK", "ICON_PAINT", "ICON_WINAMP",
// "ICON_WORDPAD". An unknown name gives a null icon.
QIcon IconByName(const QString& name);

}  // namespace zyurven
