// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stock.h"

#include "Notifications.h"
#include "Texts.h"

namespace zyurven {

void GatherReserve(Table& table)
{
    // Pile 4 is returned first and pile 0 last, each from slot 0 up; each present flag is cleared
    // before the card goes back to the shoe.
    for (int p = kPilesPerGroup - 1; p >= 0; --p) {
        for (Card& slot : table.piles[ReserveRow][p].slots) {
            if (slot.present) {
                slot.present = 0;
                table.shoe.Return(slot, table.Owner());
            }
        }
    }
}

StockPlan PlanStockClick(const Table& table)
{
    int reserveCards = 0;
    // Reserve cards are counted on every click, but the plan uses them only when the shoe is
    // empty.
    for (const Pile& pile : table.piles[ReserveRow])
        reserveCards += pile.Count();
    return PlanStockClick(table.shoe.Count(), reserveCards, table.passesLeft);
}

void ClickStock(Table& table, StockClickView& view)
{
    const StockPlan plan = PlanStockClick(table);
    // The snapshot is taken even when the click only announces the end, so that click can be
    // undone too and counts as a change.
    table.TakeSnapshot();
    if (plan.gathers)
        GatherReserve(table);
    table.passesLeft = plan.passesLeft;

    if (plan.announcesEnd) {
        // A gathering has emptied the reserve row, so the board is redrawn before the message;
        // without a gathering nothing changed and nothing is redrawn.
        if (plan.gathers) {
            view.DropPick();
            view.Repaint();
        }
        table.Owner().ShowGameMessage(texts::kPassesExhausted, texts::kGameOverCaption, MessageIcon::Information);
        return;
    }

    // The pick is dropped before the deal so that no frame is left on a pile whose top card
    // changes.
    view.DropPick();
    for (int p = 0; p < plan.dealtPiles; ++p)
        table.DealFromShoe({ReserveRow, p});
    view.Repaint();
}

bool GameWon(const Table& table)
{
    return GameWon(table.shoe.HasCards(), [&table](PileRef pile) { return table.HasCards(pile); });
}

bool CheckWin(Table& table)
{
    if (!GameWon(table))
        return false;
    table.Owner().ShowGameMessage(texts::kGameWon, texts::kGameOverCaption, MessageIcon::Information);
    // The win is announced before a random new deal replaces the table; NewGame also makes undo
    // unavailable.
    table.NewGame(0);
    return true;
}

}  // namespace zyurven
