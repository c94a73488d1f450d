// What every table that play produces keeps, and a test for it: a table read
// from outside (a saved game) is taken only when play could have left it so.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "Pile.h"

namespace zyurven {

class Table;

// The first rule a table breaks, in the order they are tested.
enum class TableFault {
    None,
    CardOutsideDecks,      // a slot, present or not, names no card of the decks
    NoDealNumber,          // deal number 0
    ShoeNotShuffled,       // the shoe's slots are not the shuffle of the deal number
    CardCountWrong,        // some card is present other than twice in all
    GapInPile,             // a pile's present slots do not run up from slot 0
    CardOnUnusedPile,      // a card on a pile that is not in play
    CounterWrong,          // a pile counter differs from its pile
    PassesOutOfRange,      // more than five passes, or below zero with cards in the stock
    ReserveBeyondPasses,   // a reserve pile at or past passesLeft holds cards
    InnerPileNotDealt,     // an inner pile holds more or other cards than the deal laid there
    FoundationOutOfOrder,  // not a King, then down in suit
    SuitOnTwoFoundations,  // two foundations hold the same suit
    OuterPileOutOfOrder,   // above its bottom card, not up in suit
    StorageOutOfOrder,     // not an Ace, then up in suit
    // Where the cards started and the stock's passes (OriginInvariants.h):
    OuterPileNotFromArm,           // an outer pile's bottom card was never dealt to its arm
    ShoeBeyondStock,               // a card in a shoe slot the deal emptied
    StockCopiesOverdrawn,          // more copies of a card in the shoe and on the reserve row than the stock has
    ShoeTwinsOutOfOrder,           // a card in the upper of its two stock slots, the lower one empty
    FirstPassShoeNotDrawnFromTop,  // with 5 passes left, the shoe not slots 0..n-1 in whole rows
    FirstPassRowWrong,             // with 5 passes left, a reserve pile holds a card not dealt onto it
    ReserveNotFromThisPass,        // a later pass's reserve card that no slot drawn in this pass held
    PassWithoutItsRows,            // a later pass with cards in the shoe, but not its rows drawn
};

// Tests the saved fields of a table. Allocates nothing.
TableFault FindTableFault(const PileGrid& piles, const PileCounts& pileCounts, const CardSlots& shoe,
                          int32_t passesLeft, int32_t dealNumber);
TableFault FindTableFault(const Table& table);

}  // namespace zyurven
