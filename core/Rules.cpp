// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rules.h"

namespace zyurven {

namespace {

// Callers test HasCards first: TopSlot is negative on an empty pile (Table::HasCards tests
// TopSlot() >= 0), so an empty pile would index outside its slots.
const Card& TopCard(const Table& table, PileRef ref)
{
    const Pile& pile = table.PileAt(ref);
    return pile.slots[pile.TopSlot()];
}

// Only foundations in play are scanned, and empty ones are skipped; the answer feeds the
// KingOfSuitNotShown test in MoveFits.
bool FoundationShowsSuit(const Table& table, int32_t suit)
{
    for (int f = 0; f < kPileKinds[Foundations].inPlay; ++f) {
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
    // The sum is taken in unsigned arithmetic and converted back, so 2147483647 plus 1 becomes
    // -2147483648 instead of overflowing a signed value.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(delta));
}

}  // namespace

bool CanPick(const Table& table, PileRef pile)
{
    // A pile whose kind does not give, such as a foundation, is never a source, even when it has
    // cards.
    return kPileKinds[static_cast<std::size_t>(pile.group)].gives && table.HasCards(pile);
}

bool RanksFollow(const Card& moving, const Card& onto, bool descending)
{
    const int32_t m = moving.rank;
    const int32_t o = onto.rank;
    // Going down, a 4 goes onto a 5 and a King onto an Ace; going up, a 6 goes onto a 5 and an Ace
    // onto a King.
    if (descending)
        return m == o - 1 || (m == kKing && o == kAce);
    return m == o + 1 || (m == kAce && o == kKing);
}

bool MoveFits(PileRef source, const Card& moving, PileRef target, const Card* onto, bool suitShown)
{
    // A move from a pile onto itself never fits, whatever the cards.
    if (source == target)
        return false;
    const PileKind& kind = kPileKinds[static_cast<std::size_t>(target.group)];
    // On a card, the target kind must take from the source's group and must build at all; the card
    // must match the suit and follow in the kind's direction.
    if (onto) {
        return Contains(kind.takesFrom, source.group) && kind.building != Building::None && moving.suit == onto->suit &&
            RanksFollow(moving, *onto, BuildsDown(kind));
    }
    if (!Contains(kind.emptyTakesFrom, source.group))
        return false;
    // An empty target first checks emptyTakesFrom, then its own rule; TopOfSameArmInner takes any
    // card from the inner pile with the same index, and Nothing takes no card.
    switch (kind.whenEmpty) {
    case WhenEmpty::KingOfSuitNotShown:
        return moving.rank == StartRank(kind) && !suitShown;
    case WhenEmpty::TopOfSameArmInner:
        return source.group == InnerPiles && source.index == target.index;
    case WhenEmpty::Ace:
        return moving.rank == StartRank(kind);
    case WhenEmpty::Nothing:
        break;
    }
    return false;
}

bool CanMove(const Table& table, PileRef source, PileRef target)
{
    if (source == target || !table.HasCards(source))
        return false;
    const Card& s = TopCard(table, source);
    if (table.HasCards(target))
        return MoveFits(source, s, target, &TopCard(table, target), false);
    // Only a kind with the KingOfSuitNotShown rule needs the foundation scan; other kinds get
    // false and never read it.
    const bool askSuit = kPileKinds[static_cast<std::size_t>(target.group)].whenEmpty == WhenEmpty::KingOfSuitNotShown;
    return MoveFits(source, s, target, nullptr, askSuit && FoundationShowsSuit(table, s.suit));
}

void ApplyMove(Table& table, PileRef source, PileRef target)
{
    // The snapshot comes before the card moves, so undo restores the table from before the move;
    // it also marks the game modified and enables undo.
    table.TakeSnapshot();
    table.MoveTop(source, target);
    // Only inner and outer piles 0..3 have counters (a loaded file may put
    // cards on the fifth pile of a group, which has none).
    auto adjust = [&table](PileRef pile, int32_t delta) {
        // Counters exist only for indices 0..3; a foundation or storage pile changes no counter.
        if (pile.index >= 4)
            return;
        if (pile.group == OuterPiles)
            AddToCounter(table.pileCounts[OuterCountIndex(pile.index)], delta);
        else if (pile.group == InnerPiles)
            AddToCounter(table.pileCounts[InnerCountIndex(pile.index)], delta);
    };
    // Moving from outer pile 2 to outer pile 0 lowers pileCounts[2] by one and raises
    // pileCounts[0] by one.
    adjust(source, -1);
    adjust(target, +1);
}

}  // namespace zyurven
