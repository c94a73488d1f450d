// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's own icon and the icons of the game's disguise table
// (resources/DisguiseTable.h), one for each row, each showing the row's Art.
#pragma once

#include <QImage>
#include <QString>

#include "resources/DisguiseTable.h"

namespace artgen {

// The game's icon: two fanned cards, at any size.
QImage MainIcon(int size);

// The icon of disguise row `row` at `size` pixels; Tango pictures come from
// `tangoDir` (the installed theme's folder): the one drawn for that size where
// the theme has it, else the theme's vector picture.
QImage DisguiseIcon(int row, int size, const QString& tangoDir);

}  // namespace artgen
