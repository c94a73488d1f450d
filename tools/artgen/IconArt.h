// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's own icon and the eleven disguise icons, in the row order of the
// disguise list: calculator, file explorer, two web browsers, messenger, my
// computer, Notepad, mail, Paint, music player, WordPad.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace artgen {

inline constexpr int kDisguiseIcons = 11;

// File name stems of the disguise icons, by row.
const QStringList& DisguiseIconStems();

// The game's icon: two fanned cards, at any size.
QImage MainIcon(int size);

// Disguise icon `row` at 16 or 32 pixels; Tango pictures come from
// `tangoDir` (the installed theme's folder).
QImage DisguiseIcon(int row, int size, const QString& tangoDir);

}  // namespace artgen
