// The assist mode (`zyurven --assist`): a helper beside the described game
// that the main window carries only then. It adds to the window and never
// changes what the game does without it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

class TfrmMain;

// Gives the window its helper; before the window shows.
void AttachAssist(TfrmMain& window);

}  // namespace zyurven
