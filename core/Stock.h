// The stock's passes and the end of the game.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StockPlan.h"
#include "Table.h"

namespace zyurven {

// What a stock click asks of the board at its fixed moments.
class StockClickView {
public:
    // Drop the pick, erasing its frame.
    virtual void DropPick() = 0;
    // Redraw the board from the table.
    virtual void Repaint() = 0;

protected:
    ~StockClickView() = default;
};

// The plan for a click on the stock of this table (StockPlan.h).
StockPlan PlanStockClick(const Table& table);

// One click on the stock, as PlanStockClick plans it: deals one row onto the
// first `passesLeft` reserve piles; on an empty stock gathers the reserve row
// first and starts the next pass with one pile fewer; after the fifth
// gathering only says so.
void ClickStock(Table& table, StockClickView& view);

// Hands the whole reserve row back to the shoe, piles 4 down to 0.
void GatherReserve(Table& table);

// Every card lies on a foundation: the shoe is empty, and so is every pile of
// the other groups on the board (the foundations themselves are not looked
// at). `holdsCards(PileRef)` tells whether a pile has cards, for a caller
// that keeps a table of its own (the solver).
template <typename HoldsCards>
constexpr bool GameWon(bool shoeHasCards, const HoldsCards& holdsCards)
{
    if (shoeHasCards)
        return false;
    for (int group = 0; group < kGroupCount; ++group) {
        if (group == Foundations || kPileKinds[static_cast<std::size_t>(group)].inPlay == 0)
            continue;
        for (int p = 0; p < kPilesPerGroup; ++p)
            if (holdsCards(PileRef{group, p}))
                return false;
    }
    return true;
}
bool GameWon(const Table& table);

// When the game is won: announces the win, deals a new random game and
// answers true. The caller then resets its own pick and highlight.
bool CheckWin(Table& table);

}  // namespace zyurven
