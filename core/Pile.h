// Piles, their groups and the references that name them.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Cardunit.h"

namespace zyurven {

// Every group has five piles; which of them are in play depends on the group.
enum PileGroup : int32_t {
    InnerPiles = 0,   // 0..3: the arms of the central cross, clockwise from the top
    Foundations = 1,  // 0..3: the corners of the cross, clockwise from the upper left
    OuterPiles = 2,   // 0..3: one further out on each arm
    StoragePile = 3,  // 0: below the stock, captioned "СКЛАД"
    ReserveRow = 4,   // 0..4: along the top, left to right
    SpareGroup = 5,   // never holds a card
};

inline constexpr int kGroupCount = 6;
inline constexpr int kPilesPerGroup = 5;

struct PileRef {
    int32_t group = -1;
    int32_t index = -1;

    // No pile: the empty pick and the empty blink target.
    static constexpr PileRef None() { return PileRef{-1, -1}; }
    constexpr bool IsNone() const { return group < 0; }
    constexpr bool IsValid() const { return group >= 0 && group < kGroupCount && index >= 0 && index < kPilesPerGroup; }
    friend constexpr bool operator==(const PileRef&, const PileRef&) = default;
};

// 104 slots used as a stack: cards are added in the first absent slot and
// taken from the highest present one, so the present slots run from 0 up.
struct Pile {
    CardSlots slots{};

    // Highest present slot, or -1 when the pile is empty.
    int TopSlot() const
    {
        for (int i = kSlotCount - 1; i >= 0; --i)
            if (slots[i].present)
                return i;
        return -1;
    }
    // Lowest absent slot, or -1 when all 104 are present.
    int FirstFreeSlot() const
    {
        for (int i = 0; i < kSlotCount; ++i)
            if (!slots[i].present)
                return i;
        return -1;
    }
    int Count() const
    {
        int n = 0;
        for (const Card& slot : slots)
            n += slot.present ? 1 : 0;
        return n;
    }

    friend bool operator==(const Pile&, const Pile&) = default;
};

using PileGrid = std::array<std::array<Pile, kPilesPerGroup>, kGroupCount>;

// The counters a table keeps of its outer and inner piles (Table.h says which
// entry counts which pile).
using PileCounts = std::array<int32_t, 8>;

}  // namespace zyurven
