// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stock.h"

#include <limits>

#include "Notifications.h"
#include "Texts.h"

namespace zyurven {

void GatherReserve(Table& table)
{
    for (int p = kPilesPerGroup - 1; p >= 0; --p) {
        for (Card& slot : table.piles[ReserveRow][p].slots) {
            if (slot.present) {
                slot.present = 0;
                table.shoe.Return(slot, table.Owner());
            }
        }
    }
}

void ClickStock(Table& table, StockClickView& view)
{
    table.TakeSnapshot();

    bool gathered = false;
    if (!table.shoe.HasCards()) {
        GatherReserve(table);
        // Play lowers it one step per click; a loaded file may start it anywhere.
        if (table.passesLeft > std::numeric_limits<int32_t>::min())
            --table.passesLeft;
        gathered = true;
    }

    if (table.passesLeft <= 0) {
        if (gathered) {
            view.DropPick();
            view.Repaint();
        }
        table.Owner().ShowGameMessage(texts::kPassesExhausted, texts::kGameOverCaption, MessageIcon::Information);
        return;
    }

    view.DropPick();
    for (int p = 0; p < table.passesLeft && p < kPilesPerGroup; ++p)
        table.DealFromShoe({ReserveRow, p});
    view.Repaint();
}

bool GameWon(const Table& table)
{
    if (table.shoe.HasCards())
        return false;
    for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
        for (int p = 0; p < kPilesPerGroup; ++p)
            if (table.HasCards({group, p}))
                return false;
    return true;
}

bool CheckWin(Table& table)
{
    if (!GameWon(table))
        return false;
    table.Owner().ShowGameMessage(texts::kGameWon, texts::kGameOverCaption, MessageIcon::Information);
    table.NewGame(0);
    return true;
}

}  // namespace zyurven
