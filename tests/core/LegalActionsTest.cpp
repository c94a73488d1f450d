// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/LegalActions.h"
#include "core/Rules.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::ClearTable;
using testing::Put;
using testing::RecordingOwner;

// Copies only the first list.count entries, because entries of the fixed-size actions array past
// the count are not part of the result and would spoil the comparison.
std::vector<LegalAction> Listed(const Table& table)
{
    LegalActionList list;
    ListLegalActions(table, list);
    return {list.actions.begin(), list.actions.begin() + list.count};
}

LegalAction Move(PileRef source, PileRef target)
{
    return {false, source, target};
}

TEST(LegalActions, OpeningOfDealOne)
{
    // Inner piles show AC, KC, KS, AS; outer piles AS, 6S, AH, 6C.
    RecordingOwner owner;
    Table table(owner);
    // Deal 1 is fixed, so the opening tops named above are the same on every run.
    table.NewGame(1);
    // The expected list also pins the order: sources by group (inner before outer) and pile index,
    // then targets by group and index, with the stock click last.
    std::vector<LegalAction> expected;
    expected.push_back(Move({InnerPiles, 0}, {StoragePile, 0}));
    // The King on inner pile 1 may start any of the four empty foundations, so it yields one move
    // per foundation; the King on inner pile 2 does the same.
    for (int f = 0; f < 4; ++f)
        expected.push_back(Move({InnerPiles, 1}, {Foundations, f}));
    for (int f = 0; f < 4; ++f)
        expected.push_back(Move({InnerPiles, 2}, {Foundations, f}));
    expected.push_back(Move({InnerPiles, 3}, {StoragePile, 0}));
    expected.push_back(Move({OuterPiles, 0}, {StoragePile, 0}));
    // The Sixes on outer piles 1 and 3 have no target, so they yield no action.
    expected.push_back(Move({OuterPiles, 2}, {StoragePile, 0}));
    expected.push_back({true, PileRef::None(), PileRef::None()});
    EXPECT_EQ(Listed(table), expected);
}

TEST(LegalActions, OnlyBoardPilesAndEveryKindOfTarget)
{
    RecordingOwner owner;
    Table table(owner);
    ClearTable(table);
    // With no passes left the stock click drops out, so only card moves can be listed.
    table.passesLeft = 0;
    Put(table, {OuterPiles, 1}, 2, 4);   // 5H
    Put(table, {ReserveRow, 3}, 2, 5);   // 6H onto it
    Put(table, {Foundations, 2}, 0, 7);  // 8C
    Put(table, {InnerPiles, 1}, 0, 6);   // 7C onto it
    Put(table, {InnerPiles, 0}, 1, 0);   // AD: storage, or its own empty outer pile
    Put(table, {InnerPiles, 4}, 0, 6);   // off the board: never a source
    Put(table, {SpareGroup, 0}, 1, 0);   // likewise
    // Inner pile 0 lists its outer-pile target before storage because targets follow group order.
    // The cards on inner pile 4 and the spare group yield nothing.
    const std::vector<LegalAction> expected = {
        Move({InnerPiles, 0}, {OuterPiles, 0}),
        Move({InnerPiles, 0}, {StoragePile, 0}),
        Move({InnerPiles, 1}, {Foundations, 2}),
        Move({ReserveRow, 3}, {OuterPiles, 1}),
    };
    EXPECT_EQ(Listed(table), expected);
    // Ties the list to the rules: every listed move must also pass CanPick and CanMove.
    for (const LegalAction& action : expected)
        EXPECT_TRUE(CanPick(table, action.source) && CanMove(table, action.source, action.target));
}

TEST(LegalActions, StockClickOnlyWhileItDeals)
{
    RecordingOwner owner;
    Table table(owner);
    struct Case {
        const char* what;
        bool shoe, reserve;
        int32_t passes;
        bool deals;
    } cases[] = {
        {"cards in the shoe, last pass", true, false, 1, true},
        {"cards in the shoe, no pass left", true, true, 0, false},
        {"empty shoe, gathering leaves a pass", false, true, 2, true},
        {"empty shoe, gathering ends the passes", false, true, 1, false},
        {"empty shoe, nothing to gather", false, false, 5, false},
    };
    for (const Case& c : cases) {
        ClearTable(table);
        // Setting slot 7 present gives the shoe one card without dealing a game.
        table.shoe.slots[7].present = c.shoe ? 1 : 0;
        // A reserve card gives the stock something to gather once the shoe is empty.
        if (c.reserve)
            Put(table, {ReserveRow, 4}, 3, 3);
        table.passesLeft = c.passes;
        // Gathering uses up a pass, so an empty shoe deals only with at least two passes left.
        // Cards still in the shoe deal on the last pass but not with zero passes.
        EXPECT_EQ(StockCanDeal(table), c.deals) << c.what;
        const std::vector<LegalAction> listed = Listed(table);
        // When the stock deals, exactly one stock action is listed; otherwise none.
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const LegalAction& a) { return a.stock; }),
                  c.deals ? 1 : 0)
            << c.what;
    }
}

}  // namespace
}  // namespace zyurven
