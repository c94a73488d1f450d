// Which pile may give a card, which may take it, and what a move changes.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PileKinds.h"
#include "Table.h"

namespace zyurven {

// A pile with cards whose kind gives (any but a foundation) may be picked as a
// move's source.
bool CanPick(const Table& table, PileRef pile);

// Foundations go down (a King follows the Ace); every other pile goes up
// (an Ace follows the King). Suits are not part of this test.
bool RanksFollow(const Card& moving, const Card& onto, bool descending);

// The move rule on cards alone: may `moving`, the top card of `source`, go
// onto `target`, whose top card is `onto` (null when the target is empty)?
// `suitShown` tells whether some foundation's top card has the moving card's
// suit; only an empty foundation asks.
bool MoveFits(PileRef source, const Card& moving, PileRef target, const Card* onto, bool suitShown);

// May the top card of `source` go onto `target`? Changes nothing.
bool CanMove(const Table& table, PileRef source, PileRef target);

// Carries out a move CanMove allowed: undo snapshot, the move, the counters.
void ApplyMove(Table& table, PileRef source, PileRef target);

}  // namespace zyurven
