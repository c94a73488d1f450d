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

// The arms of the cross: inner pile p and outer pile p make arm p.
inline constexpr int kArms = kPileKinds[InnerPiles].inPlay;

// The cards on an inner pile and on an outer pile when the deal is done.
inline constexpr int kInnerAfterDeal = kDeal.dealtPerInnerPile - 1;
inline constexpr int kOuterAfterDeal = 1;

// The shoe slot whose card the deal lays as the k-th (from 0) on the inner
// pile of `arm`: the deal draws from the top of the shoe, arm after arm.
constexpr int DealtSlot(int arm, int k)
{
    return kSlotCount - 1 - kDeal.dealtPerInnerPile * arm - k;
}

// The stock slots: shoe slots 0..kStockSlots-1, those the deal leaves full.
inline constexpr int kStockSlots = kSlotCount - kArms * kDeal.dealtPerInnerPile;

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
