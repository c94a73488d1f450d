// The table as text: what zyurven-tool prints.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "core/Table.h"

namespace zyurven::tool {

// "A♣"-style name of a card with its (suit, rank) numbers, e.g. "5S (3,4)".
std::string CardName(const Card& card);

// Deal number, passes left, stock, undo, every board pile's top card and
// size, the next cards of the stock and the eight pile counters.
void PrintTable(std::ostream& out, const Table& table, bool undoAvailable);

}  // namespace zyurven::tool
