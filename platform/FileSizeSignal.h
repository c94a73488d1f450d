// A write past the player's file-size limit (ulimit -f) as an error of the
// write, not the end of the program.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// From now on a write past the file-size limit fails like any other: a save
// then reports "Stream write error" and the game in progress goes on. Called
// once, first thing in main().
void IgnoreFileSizeSignal();

}  // namespace zyurven
