// Winning lines made shorter before the engine plays them: actions the win
// does without left out, loops cut, cards laid aside moved straight to where
// they go next. The shorter line wins too, or the line is kept as it is.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "Model.h"

namespace zyurven::solver {

// The number of actions after which the line, played from the start, leaves
// every card on a foundation; 0 when an action is refused or no win comes.
std::size_t WinningLength(const Game& game, const std::vector<Step>& line);

// A winning line made shorter where it can be: actions the win does without
// left out, and a card laid aside and taken from there by the next action on
// that pile moved straight to where it went then.
std::vector<Step> Shorten(const Game& game, std::vector<Step> line);

}  // namespace zyurven::solver
