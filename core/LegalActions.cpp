// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegalActions.h"

#include "Rules.h"
#include "Stock.h"

namespace zyurven {

// Plans the click on the table without carrying it out and reports only whether that plan deals,
// so listing the actions leaves the table as it was.
bool StockCanDeal(const Table& table)
{
    return PlanStockClick(table).Deals();
}

void ListLegalActions(const Table& table, LegalActionList& list)
{
    // The list is rebuilt from empty on every call, so the same buffer can be passed again for
    // each new table.
    list.count = 0;
    for (int sourceGroup = 0; sourceGroup < kGroupCount; ++sourceGroup) {
        for (int s = 0; s < kPileKinds[static_cast<std::size_t>(sourceGroup)].inPlay; ++s) {
            const PileRef source{sourceGroup, s};
            // A pile that cannot be picked offers no move, so its targets are not tried.
            if (!CanPick(table, source))
                continue;
            for (int targetGroup = 0; targetGroup < kGroupCount; ++targetGroup)
                for (int t = 0; t < kPileKinds[static_cast<std::size_t>(targetGroup)].inPlay; ++t)
                    if (CanMove(table, source, {targetGroup, t}))
                        list.actions[static_cast<std::size_t>(list.count++)] = {false, source, {targetGroup, t}};
        }
    }
    // The stock click goes last and names no pile: its source and target stay None.
    if (StockCanDeal(table))
        list.actions[static_cast<std::size_t>(list.count++)] = {true, PileRef::None(), PileRef::None()};
}

}  // namespace zyurven
