// The one step of undo: a copy of everything a move or a stock click changes.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pile.h"

namespace zyurven {

struct UndoSnapshot {
    PileGrid piles{};
    PileCounts pileCounts{};
    CardSlots shoe{};
    int32_t passesLeft = 0;
};

}  // namespace zyurven
