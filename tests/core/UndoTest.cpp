// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Rules.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::RecordingOwner;

// The saved fields a snapshot covers, for comparing whole tables.
struct Saved {
    PileGrid piles;
    PileCounts counts;
    CardSlots shoe;
    int32_t passes;
    // The defaulted comparison checks all four fields member by member.
    bool operator==(const Saved&) const = default;
};

Saved Of(const Table& t)
{
    // Only these four fields are copied, so comparisons ignore dealNumber and gameModified.
    return {t.piles, t.pileCounts, t.shoe.slots, t.passesLeft};
}

class Undo : public ::testing::Test {
protected:
    RecordingOwner owner;
    Table table{owner};
    // Every test starts from deal 1, whose layout the moves below rely on.
    void SetUp() override { table.NewGame(1); }
};

TEST_F(Undo, TakesBackTheLastMoveOnly)
{
    // Deal 1: inner 3 shows the Ace of spades, inner 0 the Ace of clubs.
    const Saved opening = Of(table);
    ASSERT_TRUE(CanMove(table, {InnerPiles, 3}, {StoragePile, 0}));
    ApplyMove(table, {InnerPiles, 3}, {StoragePile, 0});
    const Saved afterFirst = Of(table);
    // The stock click that follows is the last action, so a restore should take back only that
    // click and keep the first move.
    ASSERT_TRUE(CanMove(table, {InnerPiles, 0}, {OuterPiles, 0}) == false);
    ClickStock(table, owner);
    table.RestoreSnapshot();
    EXPECT_EQ(Of(table), afterFirst);
    EXPECT_NE(Of(table), opening);
}

TEST_F(Undo, PutsAMovedCardAndItsCountersBack)
{
    const Saved opening = Of(table);
    ApplyMove(table, {InnerPiles, 3}, {StoragePile, 0});
    // Counter 7 drops from 10 to 9 when inner pile 3 gives up its top card.
    EXPECT_EQ(table.pileCounts[7], 9);
    table.RestoreSnapshot();
    EXPECT_EQ(Of(table), opening);
    EXPECT_TRUE(table.gameModified) << "undo leaves the modified flag alone";
}

TEST_F(Undo, ADealtRowGoesBackIntoTheSameSlotsAndDealsAgainAlike)
{
    const Saved before = Of(table);
    ClickStock(table, owner);
    const Saved dealt = Of(table);
    table.RestoreSnapshot();
    EXPECT_EQ(Of(table), before);
    // Dealing again after the undo must give the same row, so the shoe slots come back along with
    // the piles.
    ClickStock(table, owner);
    EXPECT_EQ(Of(table), dealt);
}

TEST_F(Undo, AGatheringClickIsTakenBackWithItsPass)
{
    // Twelve clicks empty the shoe; the thirteenth gathers the cards and spends a pass, taking it
    // from 5 to 4.
    for (int click = 0; click < 12; ++click)
        ClickStock(table, owner);
    ASSERT_FALSE(table.shoe.HasCards());
    const Saved full = Of(table);
    ClickStock(table, owner);
    ASSERT_EQ(table.passesLeft, 4);
    const Saved gathered = Of(table);
    table.RestoreSnapshot();
    EXPECT_EQ(Of(table), full);
    EXPECT_EQ(table.passesLeft, 5);
    EXPECT_FALSE(table.shoe.HasCards());
    ClickStock(table, owner);
    EXPECT_EQ(Of(table), gathered) << "the next click gathers again";
}

TEST_F(Undo, TheSnapshotCopiesEverySlotWhole)
{
    // A slot far above any count, with unusual trailing values, shows that the snapshot copies
    // whole Card values rather than only cards in play.
    table.piles[SpareGroup][4].slots[103] = Card{3, 12, 0, {7, 8, 9}};
    table.TakeSnapshot();
    table.piles[SpareGroup][4].slots[103] = Card{};
    // Both fields change after the snapshot, so the restore can be seen to leave them alone.
    table.dealNumber = 99;
    table.gameModified = false;
    table.RestoreSnapshot();
    EXPECT_EQ(table.piles[SpareGroup][4].slots[103], (Card{3, 12, 0, {7, 8, 9}}));
    EXPECT_EQ(table.dealNumber, 99) << "the deal number is not part of the snapshot";
    EXPECT_FALSE(table.gameModified);
}

}  // namespace
}  // namespace zyurven
