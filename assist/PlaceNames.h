// What a screen reader says of the places on the board: "внешняя стопка 2:
// дама пик, 7 карт", "колода: 37 карт", "дом 1: пусто".
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/BoardHit.h"
#include "core/Cardunit.h"
#include "core/Table.h"

namespace zyurven {

// "дама пик", "десятка червей": the rank, then the suit in the genitive.
std::string CardName(const Card& card);

// The place alone: "колода", "склад", "резервная стопка 1" (1..5 from the
// left), "внутренняя стопка 1" and "внешняя стопка 1" (1 above the centre,
// then clockwise), "дом 1" (1 top-left, then clockwise).
std::string PlaceTitle(BoardHit place);

// The place, its top card (the stock's cards lie face down) and how many
// cards it holds, or "пусто".
std::string PlaceDescription(const Table& table, BoardHit place);

}  // namespace zyurven
