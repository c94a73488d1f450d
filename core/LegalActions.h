// Every action a player can take on a table that changes it: each pick and
// drop between the board's piles that the move rules allow, and the click on
// the stock while it still deals.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PileKinds.h"
#include "Table.h"

namespace zyurven {

struct LegalAction {
    bool stock = false;  // a click on the stock; otherwise a move
    PileRef source;
    PileRef target;

    friend bool operator==(const LegalAction&, const LegalAction&) = default;
};

// Every board pile that gives onto every board pile that builds, and the stock.
inline constexpr int kMaxLegalActions = [] {
    int sources = 0, targets = 0;
    for (const PileKind& kind : kPileKinds) {
        sources += kind.gives ? kind.inPlay : 0;
        targets += kind.building != Building::None ? kind.inPlay : 0;
    }
    return sources * targets + 1;
}();

struct LegalActionList {
    std::array<LegalAction, kMaxLegalActions> actions{};
    int count = 0;
};

// Whether a click on the stock deals cards (PlanStockClick): the shoe has
// some and a pass is left, or the shoe is empty and gathering the reserve row
// leaves a pass to deal it in. Any other click only counts down the passes or
// announces their end.
bool StockCanDeal(const Table& table);

// The legal actions, moves first (by source, then target, in group and index
// order), then the stock click if it deals. Allocates nothing.
void ListLegalActions(const Table& table, LegalActionList& list);

}  // namespace zyurven
