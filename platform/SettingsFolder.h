// Where this user's settings of programs are kept.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zyurven {

// The folder under which programs keep the player's settings files, each in
// a folder of its maker's name. Asked anew on every call, so that a change
// of the user's environment counts. The folder need not exist yet.
QString SettingsFolder();

}  // namespace zyurven
