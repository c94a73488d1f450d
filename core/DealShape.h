// The deal's shape, written once: how many cards the deal lays on each inner
// pile, how many passes the stock makes and how long its rows are in each.
// Which piles lie on the board and how each builds are in PileKinds.h.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

#include "PileKinds.h"

namespace zyurven {

struct DealShape {
    // Cards the deal lays on each inner pile, from the top of the shoe down;
    // the last of them goes on to the outer pile of the same arm.
    int dealtPerInnerPile;
    // Passes through the stock: `passesLeft` at the deal. The stock deals
    // each row onto the first `passesLeft` reserve piles, so every pass deals
    // rows one card shorter than the pass before.
    int passes;
};

inline constexpr DealShape kDeal{11, 5};

// Each arm of the cross has one inner and one outer pile; the first pass
// deals a card onto every reserve pile.
static_assert(kPileKinds[InnerPiles].inPlay == kPileKinds[OuterPiles].inPlay);
static_assert(kDeal.passes == kPileKinds[ReserveRow].inPlay);

// The cards on an inner pile and on an outer pile when the deal is done.
inline constexpr int kInnerAfterDeal = kDeal.dealtPerInnerPile - 1;
inline constexpr int kOuterAfterDeal = 1;

// The cards in each row the stock deals while `passesLeft` passes are left:
// one for each of the first `passesLeft` reserve piles; none once no pass is
// left.
constexpr int RowLength(int32_t passesLeft)
{
    return std::clamp<int32_t>(passesLeft, 0, kPileKinds[ReserveRow].inPlay);
}

// Which pass it is while `passesLeft` are left: 1 at the deal.
constexpr int PassNumber(int32_t passesLeft)
{
    return kDeal.passes + 1 - passesLeft;
}

}  // namespace zyurven
