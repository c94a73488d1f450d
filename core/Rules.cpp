// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rules.h"

namespace zyurven {

namespace {

const Card& TopCard(const Table& table, PileRef ref)
{
    const Pile& pile = table.PileAt(ref);
    return pile.slots[pile.TopSlot()];
}

bool GivesToBuiltPiles(int32_t group)
{
    return group == InnerPiles || group == OuterPiles || group == ReserveRow;
}

bool FoundationShowsSuit(const Table& table, int32_t suit)
{
    for (int f = 0; f < 4; ++f) {
        const PileRef foundation{Foundations, f};
        if (table.HasCards(foundation) && TopCard(table, foundation).suit == suit)
            return true;
    }
    return false;
}

// Counters are plain int32 values that a loaded file may set to anything;
// wrap instead of overflowing.
void AddToCounter(int32_t& counter, int32_t delta)
{
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(delta));
}

}  // namespace

bool CanPick(const Table& table, PileRef pile)
{
    return table.HasCards(pile) && pile.group != Foundations;
}

bool RanksFollow(const Card& moving, const Card& onto, bool descending)
{
    const int32_t m = moving.rank;
    const int32_t o = onto.rank;
    if (descending)
        return m == o - 1 || (m == kKing && o == kAce);
    return m == o + 1 || (m == kAce && o == kKing);
}

bool CanMove(const Table& table, PileRef source, PileRef target)
{
    if (source == target || !table.HasCards(source))
        return false;
    const Card& s = TopCard(table, source);
    const bool targetHasCards = table.HasCards(target);

    switch (target.group) {
    case Foundations:
        if (source.group == Foundations)
            return false;
        if (!targetHasCards)
            return s.rank == kKing && !FoundationShowsSuit(table, s.suit);
        return s.suit == TopCard(table, target).suit && RanksFollow(s, TopCard(table, target), true);
    case OuterPiles:
        if (!targetHasCards)
            return source.group == InnerPiles && source.index == target.index;
        return GivesToBuiltPiles(source.group) && s.suit == TopCard(table, target).suit &&
               RanksFollow(s, TopCard(table, target), false);
    case StoragePile:
        if (!targetHasCards)
            return s.rank == kAce;
        return GivesToBuiltPiles(source.group) && s.suit == TopCard(table, target).suit &&
               RanksFollow(s, TopCard(table, target), false);
    default:
        return false;
    }
}

void ApplyMove(Table& table, PileRef source, PileRef target)
{
    table.TakeSnapshot();
    table.MoveTop(source, target);
    // Only inner and outer piles 0..3 have counters (a loaded file may put
    // cards on the fifth pile of a group, which has none).
    auto adjust = [&table](PileRef pile, int32_t delta) {
        if (pile.index >= 4)
            return;
        if (pile.group == OuterPiles)
            AddToCounter(table.pileCounts[OuterCountIndex(pile.index)], delta);
        else if (pile.group == InnerPiles)
            AddToCounter(table.pileCounts[InnerCountIndex(pile.index)], delta);
    };
    adjust(source, -1);
    adjust(target, +1);
}

}  // namespace zyurven
