// SPDX-License-Identifier: GPL-3.0-or-later
//
// What play never produces, one rule at a time: each case takes a table in
// the middle of a game and breaks exactly one rule. That every table play
// does produce passes is tested on saved games of long random games
// (tests/persist/PlayedGamesTest.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/Rules.h"
#include "core/TableInvariants.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::RecordingOwner;

constexpr PileRef kFoundation0{Foundations, 0};
constexpr PileRef kFoundation1{Foundations, 1};
constexpr PileRef kStorage{StoragePile, 0};

// Deal 1 with the storage pile, two foundations and eleven rows of the
// stock: K♣ and K♠ on foundations 0 and 1, A♠ in storage, eleven cards on
// each reserve pile, five cards left in the stock, passesLeft 5.
void PlayElevenRows(Table& table, RecordingOwner& owner)
{
    table.NewGame(1);
    const std::pair<PileRef, PileRef> moves[] = {
        {{InnerPiles, 3}, kStorage},
        {{InnerPiles, 1}, kFoundation0},
        {{InnerPiles, 2}, kFoundation1},
    };
    for (const auto& [from, to] : moves) {
        ASSERT_TRUE(CanMove(table, from, to));
        ApplyMove(table, from, to);
    }
    for (int click = 0; click < 11; ++click)
        ClickStock(table, owner);
    ASSERT_EQ(table.shoe.Count(), 5);
    ASSERT_EQ(FindTableFault(table), TableFault::None);
}

Card& TopCard(Table& table, PileRef pile)
{
    return table.PileAt(pile).slots[table.PileAt(pile).TopSlot()];
}

// Moves the top card without any rule, keeping the counters right.
void Relocate(Table& table, PileRef from, PileRef to)
{
    table.MoveTop(from, to);
    for (const auto& [pile, delta] : {std::pair{from, -1}, std::pair{to, +1}}) {
        if (pile.group == OuterPiles && pile.index < 4)
            table.pileCounts[OuterCountIndex(pile.index)] += delta;
        if (pile.group == InnerPiles && pile.index < 4)
            table.pileCounts[InnerCountIndex(pile.index)] += delta;
    }
}

// A present card somewhere on the piles of `group`, as a slot.
Card* FindOnGroup(Table& table, int group, int suit, int rank)
{
    for (Pile& pile : table.piles[group])
        for (Card& slot : pile.slots)
            if (slot.present && slot.suit == suit && slot.rank == rank)
                return &slot;
    return nullptr;
}

struct FaultCase {
    const char* name;
    std::function<void(Table&, RecordingOwner&)> breakIt;
    TableFault fault;
};

const FaultCase kFaultCases[] = {
    {"stale suit 4 in the spare group", [](Table& t, auto&) { t.piles[SpareGroup][2].slots[50].suit = 4; },
     TableFault::CardOutsideDecks},
    {"stale rank -1 in an absent shoe slot", [](Table& t, auto&) { t.shoe.slots[100].rank = -1; },
     TableFault::CardOutsideDecks},
    {"deal number 0", [](Table& t, auto&) { t.dealNumber = 0; }, TableFault::NoDealNumber},
    {"another deal number", [](Table& t, auto&) { t.dealNumber = 2; }, TableFault::ShoeNotShuffled},
    {"another card in an absent shoe slot",
     [](Table& t, auto&) { t.shoe.slots[100].rank = (t.shoe.slots[100].rank + 1) % kRankCount; },
     TableFault::ShoeNotShuffled},
    {"103 cards: a top card gone",
     [](Table& t, auto&) {
         TopCard(t, {ReserveRow, 0}).present = 0;
     },
     TableFault::CardCountWrong},
    {"105 cards: an absent shoe slot present", [](Table& t, auto&) { t.shoe.slots[59].present = 1; },
     TableFault::CardCountWrong},
    {"a card three times",
     [](Table& t, auto&) {
         Card& top = TopCard(t, {ReserveRow, 1});
         top.rank = (top.rank + 1) % kRankCount;
     },
     TableFault::CardCountWrong},
    {"a gap below a top card",
     [](Table& t, auto&) {
         Pile& pile = t.piles[InnerPiles][0];
         const int top = pile.TopSlot();
         pile.slots[top + 1] = pile.slots[top];
         pile.slots[top].present = 0;
     },
     TableFault::GapInPile},
    {"a card in the spare group",
     [](Table& t, auto&) {
         Relocate(t, {ReserveRow, 0}, {SpareGroup, 0});
     },
     TableFault::CardOnUnusedPile},
    {"a card on a fifth foundation",
     [](Table& t, auto&) {
         Relocate(t, {ReserveRow, 0}, {Foundations, 4});
     },
     TableFault::CardOnUnusedPile},
    {"a card on a fifth outer pile",
     [](Table& t, auto&) {
         Relocate(t, {ReserveRow, 0}, {OuterPiles, 4});
     },
     TableFault::CardOnUnusedPile},
    {"a card on a second storage pile",
     [](Table& t, auto&) {
         Relocate(t, {ReserveRow, 0}, {StoragePile, 1});
     },
     TableFault::CardOnUnusedPile},
    {"an outer counter one too high", [](Table& t, auto&) { ++t.pileCounts[OuterCountIndex(2)]; },
     TableFault::CounterWrong},
    {"an inner counter one too low", [](Table& t, auto&) { --t.pileCounts[InnerCountIndex(0)]; },
     TableFault::CounterWrong},
    {"six passes", [](Table& t, auto&) { t.passesLeft = 6; }, TableFault::PassesOutOfRange},
    {"passes below zero with cards in the stock", [](Table& t, auto&) { t.passesLeft = -1; },
     TableFault::PassesOutOfRange},
    {"a reserve pile past passesLeft with a card", [](Table& t, auto&) { t.passesLeft = 3; },
     TableFault::ReserveBeyondPasses},
    {"no passes left with cards on the reserve row", [](Table& t, auto&) { t.passesLeft = 0; },
     TableFault::ReserveBeyondPasses},
    {"an inner pile with eleven cards",
     [](Table& t, auto&) {
         Relocate(t, {OuterPiles, 0}, {InnerPiles, 0});
     },
     TableFault::InnerPileNotDealt},
    {"two inner piles' bottom cards exchanged",
     [](Table& t, auto&) { std::swap(t.piles[InnerPiles][0].slots[0], t.piles[InnerPiles][1].slots[0]); },
     TableFault::InnerPileNotDealt},
    {"a foundation starting with an Ace",
     [](Table& t, auto&) {
         Relocate(t, kStorage, {Foundations, 2});
     },
     TableFault::FoundationOutOfOrder},
    {"another suit on a foundation", [](Table& t, auto&) { Relocate(t, kStorage, kFoundation0); },
     TableFault::FoundationOutOfOrder},
    {"one suit on two foundations",
     [](Table& t, RecordingOwner& owner) {
         // Eleven rows of deal 3 bring both Kings of diamonds onto the
         // reserve row; each changes places with its pile's top card and
         // goes onto a foundation of its own.
         t.NewGame(3);
         for (int click = 0; click < 11; ++click)
             ClickStock(t, owner);
         for (PileRef foundation : {PileRef{Foundations, 2}, PileRef{Foundations, 3}}) {
             Card* king = FindOnGroup(t, ReserveRow, 1, kKing);
             ASSERT_NE(king, nullptr);
             for (int p = 0; p < 5; ++p) {
                 Pile& pile = t.piles[ReserveRow][p];
                 if (king >= pile.slots.data() && king < pile.slots.data() + kSlotCount) {
                     std::swap(*king, TopCard(t, {ReserveRow, p}));
                     Relocate(t, {ReserveRow, p}, foundation);
                 }
             }
         }
     },
     TableFault::SuitOnTwoFoundations},
    {"an outer pile not following in suit",
     [](Table& t, auto&) {
         for (int p = 0; p < 5; ++p) {
             const Card& top = TopCard(t, {ReserveRow, p});
             const Card& onto = TopCard(t, {OuterPiles, 0});
             if (top.suit != onto.suit) {
                 Relocate(t, {ReserveRow, p}, {OuterPiles, 0});
                 return;
             }
         }
         FAIL() << "no reserve card of another suit";
     },
     TableFault::OuterPileOutOfOrder},
    {"a storage pile not following in suit",
     [](Table& t, auto&) {
         for (int p = 0; p < 5; ++p) {
             if (TopCard(t, {ReserveRow, p}).suit != TopCard(t, kStorage).suit) {
                 Relocate(t, {ReserveRow, p}, kStorage);
                 return;
             }
         }
         FAIL() << "no reserve card of another suit";
     },
     TableFault::StorageOutOfOrder},
};

TEST(TableInvariants, EachBrokenRuleIsFound)
{
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        Table table(owner);
        PlayElevenRows(table, owner);
        c.breakIt(table, owner);
        EXPECT_EQ(FindTableFault(table), c.fault);
    }
}

// The deal holds whatever number it was given, and only the present flags
// of the shoe, the three reserved bytes and the undo snapshot are left out.
TEST(TableInvariants, EveryDealAndWhatTheRulesIgnoreIsFine)
{
    for (int32_t deal : {1, 22, 1000000, -5, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(deal);
        RecordingOwner owner;
        Table table(owner);
        table.NewGame(deal);
        EXPECT_EQ(FindTableFault(table), TableFault::None);
    }

    RecordingOwner owner;
    Table table(owner);
    PlayElevenRows(table, owner);
    table.piles[InnerPiles][0].slots[0].reserved[1] = 7;
    table.undo.passesLeft = 99;
    table.gameModified = true;
    EXPECT_EQ(FindTableFault(table), TableFault::None);
}

// ---------------------------------------------------------------- where the cards started, the passes

// Deal `deal` after `clicks` stock clicks and no move.
void Clicked(Table& table, RecordingOwner& owner, int32_t deal, int clicks)
{
    table.NewGame(deal);
    for (int click = 0; click < clicks; ++click)
        ClickStock(table, owner);
}

int StockSlotsOf(const Table& t, const Card& card)
{
    int n = 0;
    for (int k = 0; k < 60; ++k)
        n += t.shoe.slots[k].suit == card.suit && t.shoe.slots[k].rank == card.rank ? 1 : 0;
    return n;
}

// Takes the card of shoe slot `slot` out of the shoe onto the top of a pile,
// as no play does.
void ShoeSlotOnto(Table& t, int slot, PileRef pile)
{
    t.shoe.slots[slot].present = 0;
    t.PushCard(pile, t.shoe.slots[slot]);
}

// A present shoe slot whose card has no other stock slot above it that holds it:
// taking it out of the shoe breaks no rule about twins.
int SlotWithoutUpperTwin(const Table& t, int from, int to)
{
    for (int k = from; k <= to; ++k) {
        bool upper = false;
        for (int b = k + 1; b < 60; ++b)
            upper = upper ||
                (t.shoe.slots[b].present && t.shoe.slots[b].suit == t.shoe.slots[k].suit &&
                 t.shoe.slots[b].rank == t.shoe.slots[k].rank);
        if (t.shoe.slots[k].present && !upper)
            return k;
    }
    return -1;
}

const FaultCase kOriginCases[] = {
    {"two outer piles' bottom cards exchanged",
     [](Table& t, auto&) {
         t.NewGame(1);
         std::swap(t.piles[OuterPiles][0].slots[0], t.piles[OuterPiles][1].slots[0]);
     },
     TableFault::OuterPileNotFromArm},
    {"an outer pile's dealt card back in the shoe slot it came from",
     [](Table& t, auto&) {
         t.NewGame(1);
         Relocate(t, {OuterPiles, 3}, {SpareGroup, 0});  // out of the way, counters right
         t.piles[SpareGroup][0].slots[0].present = 0;
         t.shoe.slots[60].present = 1;  // slot 60: the deal's card for outer pile 3
     },
     TableFault::ShoeBeyondStock},
    {"a dealt card's stock twin still in the shoe, the card on the reserve row",
     [](Table& t, auto&) {
         for (int32_t deal = 1; deal < 100; ++deal) {
             t.NewGame(deal);
             for (int p = 0; p < 4; ++p)
                 if (StockSlotsOf(t, TopCard(t, {InnerPiles, p})) == 1) {
                     Relocate(t, {InnerPiles, p}, {ReserveRow, 0});
                     return;
                 }
         }
         FAIL() << "no such deal";
     },
     TableFault::StockCopiesOverdrawn},
    {"a card in the upper of its two stock slots, the lower one empty",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 1);  // slots 0..54 full
         for (int a = 0; a < 55; ++a)
             for (int b = a + 1; b < 55; ++b)
                 if (t.shoe.slots[a].suit == t.shoe.slots[b].suit && t.shoe.slots[a].rank == t.shoe.slots[b].rank) {
                     ShoeSlotOnto(t, a, {ReserveRow, 0});
                     return;
                 }
         FAIL() << "no twins in the shoe";
     },
     TableFault::ShoeTwinsOutOfOrder},
    {"passes 5, the shoe not drawn in whole rows",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 1);
         ShoeSlotOnto(t, 54, {ReserveRow, 0});
     },
     TableFault::FirstPassShoeNotDrawnFromTop},
    {"passes 5, a hole in the shoe",
     [](Table& t, RecordingOwner& owner) {
         // Slots 0..49 full; one from below and the four on top leave 45.
         Clicked(t, owner, 1, 2);
         const int slot = SlotWithoutUpperTwin(t, 0, 45);
         ASSERT_GE(slot, 0);
         ShoeSlotOnto(t, slot, {ReserveRow, 4});
         for (int p = 0; p < 4; ++p)
             ShoeSlotOnto(t, 49 - p, {ReserveRow, p});
     },
     TableFault::FirstPassShoeNotDrawnFromTop},
    {"passes 5, two reserve piles exchanged after one click",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 1);
         std::swap(t.piles[ReserveRow][0].slots[0], t.piles[ReserveRow][1].slots[0]);
     },
     TableFault::FirstPassRowWrong},
    {"passes 5, a reserve pile upside down",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 2);
         std::swap(t.piles[ReserveRow][2].slots[0], t.piles[ReserveRow][2].slots[1]);
     },
     TableFault::FirstPassRowWrong},
    {"a later pass, a reserve pile upside down",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 14);  // passes 4, two rows of the pass
         std::swap(t.piles[ReserveRow][0].slots[0], t.piles[ReserveRow][0].slots[1]);
     },
     TableFault::ReserveNotFromThisPass},
    {"a later pass, a reserve card from below the shoe's top",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 14);  // slots 0..51 full
         const int slot = SlotWithoutUpperTwin(t, 0, 50);
         ASSERT_GE(slot, 0);
         ShoeSlotOnto(t, slot, {ReserveRow, 1});
     },
     TableFault::ReserveNotFromThisPass},
    {"a later pass on a fresh deal",
     [](Table& t, auto&) {
         t.NewGame(1);
         t.passesLeft = 4;
     },
     TableFault::PassWithoutItsRows},
    {"a later pass with a fifth card dealt after its first row",
     [](Table& t, RecordingOwner& owner) {
         Clicked(t, owner, 1, 13);  // passes 4, one row: slots 56..59 on piles 0..3
         ShoeSlotOnto(t, 55, {ReserveRow, 0});
     },
     TableFault::PassWithoutItsRows},
};

TEST(TableInvariants, WhereCardsStartedAndThePassesAreKept)
{
    for (const FaultCase& c : kOriginCases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        Table table(owner);
        c.breakIt(table, owner);
        EXPECT_EQ(FindTableFault(table), c.fault);
    }
}

}  // namespace
}  // namespace zyurven
