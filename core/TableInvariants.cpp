// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why each rule holds. A table in play comes from NewGame and then changes
// only by moves (ApplyMove, after CanMove allowed them, between the 18 piles
// of the board), by stock clicks (ClickStock) and by undo, which puts back a
// copy taken earlier in the same game (NewGame and a load make undo
// unavailable). A loaded table passed this test. So each rule below holds
// after NewGame and is kept by a move, a stock click and undo; the win
// (CheckWin) only starts a new game.
//
// - Cards of the decks. The table starts with zero slots (the Ace of clubs,
//   absent) and a shoe in deck order; the shuffle only exchanges whole slots,
//   and every card laid on a pile is a copy of a shoe or pile slot.
// - Deal number. NewGame(0) draws 1..1000000 and any other argument is taken
//   as it is, so 0 never stays.
// - The shoe is the shuffle. NewGame shuffles for the deal number it sets;
//   later only the present flags of the shoe change (Draw, Return), and
//   nothing else sets the deal number.
// - Each card twice. After the deal the 104 cards are present once each, in
//   the shoe or on the inner and outer piles. A deal draws one card out of
//   the shoe onto a pile, a move takes one card off its source and lays it on
//   its target, a gathering hands reserve cards back to the shoe. None of
//   them can drop the card: a pile never has all 104 slots present (the card
//   that comes is not on it yet), and Return always finds an absent shoe slot
//   of the card, because for each card the absent shoe slots holding it are
//   as many as its copies outside the shoe.
// - No gaps. Cards are laid in a pile's lowest absent slot and taken from its
//   highest present one; a gathering and NewGame empty whole piles.
// - Piles in play. The deal lays cards on inner and outer piles 0..3, the
//   stock on reserve piles 0..4, and moves go only between the board's piles:
//   no card reaches pile 4 of the inner piles, foundations and outer piles,
//   storage piles 1..4 or the spare group.
// - Counters. NewGame sets them to the deal's 1 and 10, every move counts
//   the card off its source and onto its target, the stock touches neither
//   inner nor outer piles.
// - Passes. NewGame sets 5 and only a gathering lowers it, by one, after
//   emptying the whole reserve row; a row is dealt onto reserve piles
//   0..passesLeft-1 only, and no move goes onto the reserve row. So a reserve
//   pile at or past passesLeft is empty, in particular the whole row once
//   passesLeft is 0 or less. A click lowers passesLeft below 0 only when it
//   finds the shoe empty with passesLeft at 0; the gathering of the then
//   empty row returns nothing, and nothing else fills the shoe: below 0 the
//   shoe stays empty.
// - Inner piles. The deal lays shoe slots 103-11p down to 93-11p on inner
//   pile p and moves the last of them to outer pile p; no move goes onto an
//   inner pile, so it holds at most those ten cards, from slot 0 up.
// - Foundations. An empty one takes only a King of a suit that no foundation
//   shows, a full one the next lower card of its suit (an Ace, then a King
//   again), and none ever gives a card away: each holds one suit, downward
//   from a King, and no two hold the same suit.
// - Outer piles. An emptied outer pile takes any card of the inner pile on
//   its arm; on a card it takes only the next higher card of that suit.
// - Storage. Empty, it takes only an Ace; on a card, the next higher card of
//   that suit. It gives cards away from the top only.
#include "TableInvariants.h"

#include "DealShape.h"
#include "OriginInvariants.h"
#include "Rules.h"
#include "Table.h"

namespace zyurven {

namespace {

bool IsDeckCard(const Card& card)
{
    return card.suit >= 0 && card.suit < kSuitCount && card.rank >= 0 && card.rank < kRankCount;
}

bool AllDeckCards(const CardSlots& slots)
{
    for (const Card& slot : slots)
        if (!IsDeckCard(slot))
            return false;
    return true;
}

bool SameCard(const Card& a, const Card& b)
{
    return a.suit == b.suit && a.rank == b.rank;
}

bool HasNoGap(const Pile& pile)
{
    return pile.TopSlot() + 1 == pile.Count();
}

// Above the bottom card, each card is of the suit of the one below and
// follows it.
bool FollowsInSuit(const Pile& pile, bool descending)
{
    const int top = pile.TopSlot();
    for (int k = 1; k <= top; ++k) {
        const Card& card = pile.slots[k];
        const Card& below = pile.slots[k - 1];
        if (card.suit != below.suit || !RanksFollow(card, below, descending))
            return false;
    }
    return true;
}

TableFault FindBuiltPileFault(const PileGrid& piles, const Shoe& dealt)
{
    for (int p = 0; p < kArms; ++p) {
        const Pile& inner = piles[InnerPiles][p];
        const int count = inner.Count();
        if (count > kInnerAfterDeal)
            return TableFault::InnerPileNotDealt;
        for (int k = 0; k < count; ++k)
            if (!SameCard(inner.slots[k], dealt.slots[DealtSlot(p, k)]))
                return TableFault::InnerPileNotDealt;
    }

    bool suitHeld[kSuitCount] = {};
    for (int f = 0; f < kPileKinds[Foundations].inPlay; ++f) {
        const Pile& foundation = piles[Foundations][f];
        if (foundation.Count() == 0)
            continue;
        if (foundation.slots[0].rank != StartRank(kPileKinds[Foundations]) ||
            !FollowsInSuit(foundation, BuildsDown(kPileKinds[Foundations])))
            return TableFault::FoundationOutOfOrder;
        if (suitHeld[foundation.slots[0].suit])
            return TableFault::SuitOnTwoFoundations;
        suitHeld[foundation.slots[0].suit] = true;
    }

    for (int p = 0; p < kPileKinds[OuterPiles].inPlay; ++p)
        if (!FollowsInSuit(piles[OuterPiles][p], BuildsDown(kPileKinds[OuterPiles])))
            return TableFault::OuterPileOutOfOrder;

    const Pile& storage = piles[StoragePile][0];
    if (storage.Count() > 0 &&
        (storage.slots[0].rank != StartRank(kPileKinds[StoragePile]) ||
         !FollowsInSuit(storage, BuildsDown(kPileKinds[StoragePile]))))
        return TableFault::StorageOutOfOrder;
    return TableFault::None;
}

}  // namespace

TableFault FindTableFault(const PileGrid& piles, const PileCounts& pileCounts, const CardSlots& shoe,
                          int32_t passesLeft, int32_t dealNumber)
{
    for (const auto& group : piles)
        for (const Pile& pile : group)
            if (!AllDeckCards(pile.slots))
                return TableFault::CardOutsideDecks;
    if (!AllDeckCards(shoe))
        return TableFault::CardOutsideDecks;

    if (dealNumber == 0)
        return TableFault::NoDealNumber;
    Shoe dealt;
    dealt.Shuffle(dealNumber);
    for (int k = 0; k < kSlotCount; ++k)
        if (!SameCard(shoe[k], dealt.slots[k]))
            return TableFault::ShoeNotShuffled;

    int copies[kSuitCount * kRankCount] = {};
    for (const auto& group : piles)
        for (const Pile& pile : group)
            for (const Card& slot : pile.slots)
                copies[FaceIndex(slot)] += slot.present ? 1 : 0;
    for (const Card& slot : shoe)
        copies[FaceIndex(slot)] += slot.present ? 1 : 0;
    for (int n : copies)
        if (n != 2)
            return TableFault::CardCountWrong;

    for (int g = 0; g < kGroupCount; ++g)
        for (int p = 0; p < kPilesPerGroup; ++p) {
            const Pile& pile = piles[g][p];
            if (!HasNoGap(pile))
                return TableFault::GapInPile;
            if (!InPlay({g, p}) && pile.Count() > 0)
                return TableFault::CardOnUnusedPile;
        }

    for (int p = 0; p < kArms; ++p)
        if (pileCounts[OuterCountIndex(p)] != piles[OuterPiles][p].Count() ||
            pileCounts[InnerCountIndex(p)] != piles[InnerPiles][p].Count())
            return TableFault::CounterWrong;

    bool shoeHasCards = false;
    for (const Card& slot : shoe)
        shoeHasCards = shoeHasCards || slot.present;
    if (passesLeft > kDeal.passes || (passesLeft < 0 && shoeHasCards))
        return TableFault::PassesOutOfRange;
    for (int p = passesLeft < 0 ? 0 : passesLeft; p < kPilesPerGroup; ++p)
        if (piles[ReserveRow][p].Count() > 0)
            return TableFault::ReserveBeyondPasses;

    if (const TableFault fault = FindBuiltPileFault(piles, dealt); fault != TableFault::None)
        return fault;
    if (const TableFault fault = FindOuterPileOriginFault(piles, shoe); fault != TableFault::None)
        return fault;
    return FindStockPassFault(piles, shoe, passesLeft);
}

TableFault FindTableFault(const Table& table)
{
    return FindTableFault(table.piles, table.pileCounts, table.shoe.slots, table.passesLeft, table.dealNumber);
}

}  // namespace zyurven
