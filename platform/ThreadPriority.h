// A thread that works only for the player's convenience yields to everything
// else the machine does.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// Gives the calling thread (only it) the lowest scheduling priority; where
// the system refuses, the thread goes on as it was.
void LowerThisThreadsPriority();

}  // namespace zyurven
