// The stock and the 18 piles in the order they lie on the board, and where
// the arrow keys lead from each: the places of the keyboard's focus.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "board/PileLayout.h"
#include "core/BoardHit.h"

namespace zyurven {

inline constexpr int kBoardPlaces = 1 + static_cast<int>(kPlacedPiles.size());

// Row by row from the top (places whose pictures start at the same height),
// each row from the left: the stock and the reserve row, the storage pile
// and outer pile 0, and so down the cross to outer pile 2.
const std::array<BoardHit, kBoardPlaces>& PlacesInBoardOrder();

// Where the picture of the place at `index` of that order lies.
Place PlaceAt(int index);

enum class FocusStep { Left, Right, Up, Down };

// The place an arrow key leads to from the place at `index`: Left and Right
// go one place back or on in the order (from the end of a row to the next
// row, from the last place round to the first and back); Up and Down go to
// the row above or below, to its place nearest across (the left one of two
// as near), and stay put at the top and bottom rows.
int StepFocus(int index, FocusStep step);

}  // namespace zyurven
