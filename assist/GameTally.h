// When a game counts in the statistics. A game is played once the player's
// first action has changed its table; it ends as won the moment the table is
// won, and otherwise when another game replaces it (a new deal, the same deal
// again, a loaded game) or the game is quit, which counts as lost and breaks
// the winning streak. A game counts once: undoing a win and winning again
// counts nothing more. A loaded game counts as the deal it holds.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "persist/GameStats.h"

namespace zyurven {

class GameTally {
public:
    // A game of `deal` with `onFoundations` cards there is now on the table.
    // Answers the game it replaced, when that one counts.
    std::optional<GameOutcome> Begin(int32_t deal, uint32_t onFoundations);
    // The table has changed since the game began (or not: an undo back to
    // the deal) and has `onFoundations` cards there, `won` when every card
    // is. Answers the game when this made it won.
    std::optional<GameOutcome> Changed(bool sinceBegin, uint32_t onFoundations, bool won);
    // The game is quit: answers it, when it counts.
    std::optional<GameOutcome> End();

private:
    int32_t deal_ = 0;
    bool played_ = false;
    bool counted_ = false;
    uint32_t most_ = 0;
};

}  // namespace zyurven
