// What a winning line tells of every table on it: each is winnable, and its
// next action is the line's.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "TablePosition.h"
#include "core/LegalActions.h"

namespace zyurven {

// Plays `line` from a copy of `table` through the play controller and
// answers, for the table and every table after an action but the last, its
// key and the action that follows. Stops at an action the game refuses.
std::vector<std::pair<PositionKey, LegalAction>> StepsOfLine(const Table& table, const std::vector<LegalAction>& line);

}  // namespace zyurven
