// The signal of a file-size limit.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// A write past the file-size limit (ulimit -f) sends SIGXFSZ, which ends a
// process that does not ignore it, game in progress and all. Ignored, the
// write fails instead: a save then reports "Stream write error" and the game
// goes on.
void IgnoreFileSizeSignal();

}  // namespace zyurven
