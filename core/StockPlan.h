// What one click on the stock does, written once: the engine's click
// (ClickStock), its list of legal actions and the solver's model all follow
// the plan made here.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "DealShape.h"

namespace zyurven {

struct StockPlan {
    // The shoe is empty: the reserve row goes back into it first, and the
    // next pass begins.
    bool gathers = false;
    // passesLeft after the click.
    int32_t passesLeft = 0;
    // No pass is left to deal in: the click deals nothing and says so.
    bool announcesEnd = false;
    // Reserve piles 0..dealtPiles-1 each take the shoe's top card, in that
    // order.
    int dealtPiles = 0;

    constexpr bool Deals() const { return dealtPiles > 0; }
};

// The plan for a table with `shoeCards` cards in the shoe, `reserveCards` on
// the reserve row and `passesLeft` passes left. The reserve row's cards count
// only when the shoe is empty (a gathering hands them back), and cards in the
// shoe beyond a row's worth (one for each reserve pile) change nothing: a
// caller that counts may stop there. A gathering lowers passesLeft by one;
// play lowers it one step per click, and a loaded file may start it anywhere,
// so the lowest value stays.
constexpr StockPlan PlanStockClick(int shoeCards, int reserveCards, int32_t passesLeft)
{
    StockPlan plan;
    plan.gathers = shoeCards == 0;
    plan.passesLeft = passesLeft;
    int inShoe = shoeCards;
    if (plan.gathers) {
        inShoe = reserveCards;
        if (passesLeft > std::numeric_limits<int32_t>::min())
            --plan.passesLeft;
    }
    plan.announcesEnd = plan.passesLeft <= 0;
    if (!plan.announcesEnd)
        plan.dealtPiles = std::min(RowLength(plan.passesLeft), inShoe);
    return plan;
}

// Whether a click that gathers the reserve row goes on to deal: not in the
// last pass (nor after it), when the gathering ends the passes and cards on
// the reserve row can no longer come back into play through the shoe.
constexpr bool GatheringDeals(int32_t passesLeft)
{
    return PlanStockClick(0, 1, passesLeft).Deals();
}

}  // namespace zyurven
