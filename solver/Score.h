// How promising a position looks, for the searches that look for a win: the
// cards on the foundations, the passes left and how deep the cards the
// foundations need next lie. It decides nothing by itself: a win is only ever
// reported after the engine has played it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Model.h"

namespace zyurven::solver {

int Score(const Game& game, const Position& pos);

}  // namespace zyurven::solver
