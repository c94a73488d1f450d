// SPDX-License-Identifier: GPL-3.0-or-later
//
// Why each rule holds, in the frame of TableInvariants.cpp: a table in play
// comes from NewGame or from a load that passed FindTableFault, and changes
// by moves, stock clicks and undo (back to an earlier table of the same
// game). Each rule below holds after NewGame and is kept by a move and by a
// stock click on any table that keeps every rule, those of
// TableInvariants.cpp included; so play from a loaded table keeps them too.
//
// Words used: the stock slots are shoe slots 0..59, those the deal leaves in
// the shoe (it draws the 44 cards of slots 103 down to 60 onto the four
// inner piles). Arm p is inner pile p with outer pile p. A pass is the play
// from one gathering (or the deal) to the next; the first pass is the one
// before the first gathering, while passesLeft is still 5.
//
// - Outer piles come from their arm. The deal lays the eleven cards of shoe
//   slots 103-11p down to 93-11p on inner pile p, from slot 0 up, and moves
//   the last of them onto outer pile p. The bottom card of an outer pile
//   changes only when the pile was emptied and takes a card again, and an
//   empty outer pile takes only the top card of its own arm's inner pile.
//   Inner piles give from the top and never take, so every card that has
//   left inner pile p lay at or above its present height: the bottom card of
//   outer pile p is one of the arm's eleven dealt cards from the inner pile's
//   height up (the eleventh being the one the deal moved).
// - The shoe holds stock cards only. The deal empties slots 60..103, draws
//   only empty slots, and a gathering gives each reserve card back to the
//   lowest empty slot holding that card, which is a stock slot by the next
//   rule (a card's stock slots lie below its dealt ones).
// - Copies. Of each card, the shoe and the reserve row together hold at most
//   as many copies as there are stock slots of that card. The deal leaves
//   exactly the stock slots in the shoe and nothing on the reserve row; a
//   draw moves a copy from the shoe onto the reserve row, a move only takes
//   cards off the reserve row (none goes onto it), and a gathering moves the
//   reserve row's copies into the shoe. While a gathering returns a copy,
//   the shoe holds fewer copies of the card than it has stock slots, so one
//   of those is empty, and it is the lowest empty slot of that card.
// - Twins. Of a card's two stock slots, the upper one holds the card only
//   while the lower one does too. The deal leaves both full; a draw empties
//   the highest full slot, never the lower of two full ones; a gathering
//   comes only to an empty shoe and fills each card's lowest empty slot
//   first.
// - The first pass. With 5 passes left nothing was ever gathered, so the
//   shoe is the 60 stock slots less those drawn, and each draw took the
//   highest: the shoe holds exactly slots 0..n-1. Each click deals a whole
//   row of five (60 is a multiple of five), so n is one too, and the click
//   that left n cards dealt slot n+4-p onto reserve pile p. Reserve pile p
//   was therefore dealt slots 59-p, 54-p, ... down to n+4-p, in this order,
//   and as it only ever gives its top card away, it holds some of those
//   cards, still in that order.
// - Later passes (1 to 4 passes left). The gathering that began the pass
//   emptied the reserve row, so every reserve card was drawn in this pass;
//   each draw took the highest full slot, and no slot has been filled since.
//   So each reserve card is the card of an empty stock slot above every full
//   one, no two cards of the same slot, and up each pile the slots fall.
//   The check asks this of each pile on its own, giving each card from the
//   bottom up the highest such slot of that card below the one before (which
//   leaves the most room for the cards above), and of each card's copies on
//   the whole row.
// - Rows of later passes. The click that gathers deals a row at once, and
//   while the shoe still holds cards every click of the pass has dealt a
//   whole row of one card per pass left (a shorter row empties the shoe).
//   So with cards in the shoe, the pass has drawn a whole number of rows, at
//   least one and at least as many cards as the reserve row holds, all from
//   stock slots now empty above every full one.
//
// With no passes left nothing is dealt again; TableInvariants.cpp's rules on
// the reserve row and the empty shoe say the rest.
#include "OriginInvariants.h"

#include <array>

#include "DealShape.h"
#include "TableInvariants.h"

namespace zyurven {

namespace {

// The first pass deals a card onto every reserve pile, and its rows use up
// the stock slots exactly.
constexpr int kFirstRow = RowLength(kDeal.passes);
static_assert(kFirstRow == kPileKinds[ReserveRow].inPlay && kStockSlots % kFirstRow == 0);
constexpr int kFaces = kSuitCount * kRankCount;

bool SameCard(const Card& a, const Card& b)
{
    return a.suit == b.suit && a.rank == b.rank;
}

// The highest full slot of the shoe, -1 when it is empty.
int HighestFull(const CardSlots& shoe)
{
    for (int k = kSlotCount - 1; k >= 0; --k)
        if (shoe[k].present)
            return k;
    return -1;
}

int CountFull(const CardSlots& shoe)
{
    int n = 0;
    for (const Card& slot : shoe)
        n += slot.present ? 1 : 0;
    return n;
}

using FaceCounts = std::array<int, kFaces>;

FaceCounts ReserveCopies(const PileGrid& piles)
{
    FaceCounts copies{};
    for (const Pile& pile : piles[ReserveRow])
        for (const Card& slot : pile.slots)
            copies[FaceIndex(slot)] += slot.present ? 1 : 0;
    return copies;
}

// Slots 0..n-1 full and no other, n a whole number of the first pass's rows;
// each reserve pile a part of the slots dealt onto it, in their order.
TableFault FindFirstPassFault(const PileGrid& piles, const CardSlots& shoe)
{
    const int n = CountFull(shoe);
    if (n % kFirstRow != 0 || HighestFull(shoe) != n - 1)
        return TableFault::FirstPassShoeNotDrawnFromTop;
    for (int p = 0; p < kFirstRow; ++p) {
        const Pile& pile = piles[ReserveRow][p];
        int dealt = kStockSlots - 1 - p;  // the next slot dealt onto pile p that may match
        const int count = pile.Count();
        for (int k = 0; k < count; ++k) {
            while (dealt >= n && !SameCard(shoe[dealt], pile.slots[k]))
                dealt -= kFirstRow;
            if (dealt < n)
                return TableFault::FirstPassRowWrong;
            dealt -= kFirstRow;
        }
    }
    return TableFault::None;
}

TableFault FindLaterPassFault(const PileGrid& piles, const CardSlots& shoe, int32_t passesLeft)
{
    const int highest = HighestFull(shoe);
    // Empty stock slots above every full one: what this pass can have drawn.
    FaceCounts drawable{};
    int drawableSlots = 0;
    for (int k = highest + 1; k < kStockSlots; ++k)
        if (!shoe[k].present) {
            ++drawable[FaceIndex(shoe[k])];
            ++drawableSlots;
        }

    const FaceCounts onReserve = ReserveCopies(piles);
    for (int f = 0; f < kFaces; ++f)
        if (onReserve[f] > drawable[f])
            return TableFault::ReserveNotFromThisPass;

    int reserveCards = 0;
    for (const Pile& pile : piles[ReserveRow]) {
        int below = kStockSlots;  // the slot of the card below
        const int count = pile.Count();
        reserveCards += count;
        for (int k = 0; k < count; ++k) {
            int slot = below - 1;  // above the highest full slot, every slot is empty
            while (slot > highest && !SameCard(shoe[slot], pile.slots[k]))
                --slot;
            if (slot <= highest)
                return TableFault::ReserveNotFromThisPass;
            below = slot;
        }
    }

    if (highest >= 0) {
        const int rows = reserveCards == 0 ? 1 : (reserveCards + passesLeft - 1) / passesLeft;
        if (drawableSlots < rows * passesLeft)
            return TableFault::PassWithoutItsRows;
    }
    return TableFault::None;
}

}  // namespace

TableFault FindOuterPileOriginFault(const PileGrid& piles, const CardSlots& shoe)
{
    for (int p = 0; p < kArms; ++p) {
        const Pile& outer = piles[OuterPiles][p];
        if (outer.Count() == 0)
            continue;
        bool fromArm = false;
        for (int k = piles[InnerPiles][p].Count(); k < kDeal.dealtPerInnerPile; ++k)
            fromArm = fromArm || SameCard(outer.slots[0], shoe[DealtSlot(p, k)]);
        if (!fromArm)
            return TableFault::OuterPileNotFromArm;
    }
    return TableFault::None;
}

TableFault FindStockPassFault(const PileGrid& piles, const CardSlots& shoe, int32_t passesLeft)
{
    for (int k = kStockSlots; k < kSlotCount; ++k)
        if (shoe[k].present)
            return TableFault::ShoeBeyondStock;

    FaceCounts copies = ReserveCopies(piles);
    FaceCounts stockSlots{};
    for (int k = 0; k < kStockSlots; ++k) {
        ++stockSlots[FaceIndex(shoe[k])];
        copies[FaceIndex(shoe[k])] += shoe[k].present ? 1 : 0;
    }
    for (int f = 0; f < kFaces; ++f)
        if (copies[f] > stockSlots[f])
            return TableFault::StockCopiesOverdrawn;

    std::array<int, kFaces> lowerTwin{};
    lowerTwin.fill(-1);
    for (int k = 0; k < kStockSlots; ++k) {
        int& lower = lowerTwin[FaceIndex(shoe[k])];
        if (lower < 0)
            lower = k;
        else if (shoe[k].present && !shoe[lower].present)
            return TableFault::ShoeTwinsOutOfOrder;
    }

    if (passesLeft == kDeal.passes)
        return FindFirstPassFault(piles, shoe);
    if (passesLeft > 0)
        return FindLaterPassFault(piles, shoe, passesLeft);
    return TableFault::None;
}

}  // namespace zyurven
