// What each group of piles does in play, written once: which piles lie on the
// board, whether a pile's top card may be picked, which way a pile builds,
// whom it takes cards from and what it takes when empty. The move rules
// (Rules.cpp) and the solver's fast position both read this table.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "Pile.h"

namespace zyurven {

// How a pile that holds cards takes one more: a card of the same suit one rank
// below its top (down) or one rank above it (up), or none at all.
enum class Building : uint8_t { None, DownInSuit, UpInSuit };

// What an empty pile takes.
enum class WhenEmpty : uint8_t {
    Nothing,
    KingOfSuitNotShown,  // a King whose suit no foundation shows on top
    TopOfSameArmInner,   // any card, from the inner pile with the same index
    Ace,                 // any Ace
};

// A set of pile groups, one bit per group.
using GroupSet = uint8_t;
constexpr GroupSet GroupBit(int group)
{
    return static_cast<GroupSet>(1u << group);
}
constexpr bool Contains(GroupSet set, int group)
{
    return ((set >> group) & 1u) != 0;
}
inline constexpr GroupSet kAllGroups = (1u << kGroupCount) - 1;

struct PileKind {
    int8_t inPlay;            // piles 0..inPlay-1 of the group lie on the board
    bool gives;               // a pile with cards may be picked as a move's source
    Building building;        // how a pile with cards takes one more
    GroupSet takesFrom;       // ... and from which groups
    WhenEmpty whenEmpty;      // what an empty pile takes
    GroupSet emptyTakesFrom;  // ... and from which groups
};

inline constexpr GroupSet kGivesToBuiltPiles = GroupBit(InnerPiles) | GroupBit(OuterPiles) | GroupBit(ReserveRow);

// Indexed by PileGroup. Foundations are built down in suit from a King, the
// King following the Ace again; outer piles and the storage pile are built up
// in suit, the Ace following the King; inner piles and the reserve row only
// give. A card on a foundation never leaves it, and the storage pile gives to
// the foundations only.
inline constexpr std::array<PileKind, kGroupCount> kPileKinds = {{
    /* InnerPiles  */ {4, true, Building::None, 0, WhenEmpty::Nothing, 0},
    /* Foundations */
    {4, false, Building::DownInSuit, kAllGroups & ~GroupBit(Foundations), WhenEmpty::KingOfSuitNotShown,
     kAllGroups & ~GroupBit(Foundations)},
    /* OuterPiles  */
    {4, true, Building::UpInSuit, kGivesToBuiltPiles, WhenEmpty::TopOfSameArmInner, GroupBit(InnerPiles)},
    /* StoragePile */ {1, true, Building::UpInSuit, kGivesToBuiltPiles, WhenEmpty::Ace, kAllGroups},
    /* ReserveRow  */ {5, true, Building::None, 0, WhenEmpty::Nothing, 0},
    /* SpareGroup  */ {0, true, Building::None, 0, WhenEmpty::Nothing, 0},
}};

// The piles on the board: 4 inner, 4 foundations, 4 outer, the storage pile,
// 5 reserve piles.
constexpr int PilesInPlay()
{
    int n = 0;
    for (const PileKind& kind : kPileKinds)
        n += kind.inPlay;
    return n;
}

constexpr bool InPlay(PileRef pile)
{
    return pile.IsValid() && pile.index < kPileKinds[static_cast<std::size_t>(pile.group)].inPlay;
}

// The piles on the board, in group and index order.
inline constexpr std::array<PileRef, PilesInPlay()> kPilesInPlay = [] {
    std::array<PileRef, PilesInPlay()> piles{};
    std::size_t n = 0;
    for (int group = 0; group < kGroupCount; ++group)
        for (int index = 0; index < kPileKinds[static_cast<std::size_t>(group)].inPlay; ++index)
            piles[n++] = {group, index};
    return piles;
}();

// Where a pile stands in kPilesInPlay; -1 for a pile off the board.
constexpr int PlayIndex(PileRef pile)
{
    if (!InPlay(pile))
        return -1;
    int first = 0;
    for (int group = 0; group < pile.group; ++group)
        first += kPileKinds[static_cast<std::size_t>(group)].inPlay;
    return first + pile.index;
}

// The one rank an empty pile of this kind takes: a King for a foundation, an
// Ace for the storage pile; -1 for the other kinds.
constexpr int32_t StartRank(const PileKind& kind)
{
    switch (kind.whenEmpty) {
    case WhenEmpty::KingOfSuitNotShown:
        return kKing;
    case WhenEmpty::Ace:
        return kAce;
    case WhenEmpty::TopOfSameArmInner:
    case WhenEmpty::Nothing:
        break;
    }
    return -1;
}

constexpr bool BuildsDown(const PileKind& kind)
{
    return kind.building == Building::DownInSuit;
}

}  // namespace zyurven
