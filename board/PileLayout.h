// Where everything lies on the card table, in client pixels, and what a
// mouse position hits. The board never scales or moves with the window.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "core/BoardHit.h"
#include "core/Pile.h"
#include "core/PileKinds.h"

namespace zyurven {

// Size of the table area below the menu bar when the window opens; also the
// smallest the window may get.
inline constexpr int kBoardWidth = 692;
inline constexpr int kBoardHeight = 546;

// Every place holds one 71 x 96 picture.
inline constexpr int kPlaceWidth = 71;
inline constexpr int kPlaceHeight = 96;

// Top-left corner of one picture.
struct Place {
    int left = 0;
    int top = 0;
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// The stock, top-left corner of the table.
inline constexpr Place kStockPlace{10, 10};

// The 18 pile places. Columns lie 81 pixels apart, the rows of the cross 53,
// so that between any two places there is a strip of green at least 10 wide.
// Inner and outer piles run clockwise from the top, foundations clockwise
// from the upper left.
std::optional<Place> PlaceOf(PileRef pile);

// Every pile that has a place: the piles in play, in no particular order.
inline constexpr const auto& kPlacedPiles = kPilesInPlay;

// A picture's leftmost column and top row do not count as a hit; its
// rightmost column and bottom row do.
constexpr bool PlaceHit(Place place, int x, int y)
{
    return place.left < x && x < place.left + kPlaceWidth && place.top < y && y < place.top + kPlaceHeight;
}

// What a release at (x, y) lands on. Places never overlap, so at most one
// is hit.
BoardHit HitTest(int x, int y);

}  // namespace zyurven
