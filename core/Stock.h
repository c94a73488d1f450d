// The stock's passes and the end of the game.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// One click on the stock: deals one row onto the first `passesLeft` reserve
// piles; on an empty stock gathers the reserve row first and starts the next
// pass with one pile fewer; after the fifth gathering only says so.
void ClickStock(Table& table, StockClickView& view);

// Hands the whole reserve row back to the shoe, piles 4 down to 0.
void GatherReserve(Table& table);

// Every card lies on a foundation: the shoe and every other pile are empty
// (the foundations themselves are not looked at).
bool GameWon(const Table& table);

// When the game is won: announces the win, deals a new random game and
// answers true. The caller then resets its own pick and highlight.
bool CheckWin(Table& table);

}  // namespace zyurven
