// Where the game keeps this user's data (the assist mode's statistics).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zyurven {

// The game's own folder under the user's data folder ($XDG_DATA_HOME, or
// ~/.local/share without it): ".../zyurven", made (mode 0700) when missing.
// Empty when it cannot be made.
QString GameDataFolder();

}  // namespace zyurven
