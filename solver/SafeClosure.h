// The safe moves (SafeMoves.h) played without branching: a position closed
// under them, and a line of chosen actions with them filled in.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "Model.h"
#include "SafeMoves.h"

namespace zyurven::solver {

// Plays safe moves until none is left, appending each to `played`.
void PlaySafeMoves(const Game& game, const SafeMoves& safe, Position& pos, std::vector<Step>& played);

// The whole line: the chosen actions with the safe moves played after each
// (and before the first).
std::vector<Step> WithSafeMoves(const Game& game, const SafeMoves& safe, const std::vector<Step>& chosen);

}  // namespace zyurven::solver
