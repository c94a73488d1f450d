// What a table keeps of where its cards started, the deal and the shoe, and of
// the stock's passes: the rules of FindTableFault that look at the history of
// a card rather than at its pile alone (TableInvariants.cpp calls them last,
// on a table that has passed every other rule).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "Pile.h"

namespace zyurven {

enum class TableFault;

// The bottom card of every outer pile came from its own arm. `shoe` is the
// deal's shuffle (its present flags are not looked at).
TableFault FindOuterPileOriginFault(const PileGrid& piles, const CardSlots& shoe);

// The shoe and the reserve row as the stock's passes leave them. `shoe` holds
// the deal's shuffle with the present flags of the table.
TableFault FindStockPassFault(const PileGrid& piles, const CardSlots& shoe, int32_t passesLeft);

}  // namespace zyurven
