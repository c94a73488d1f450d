// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Rules.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::ClearTable;
using testing::Put;
using testing::RecordingOwner;

// Suit and rank indices as Put and Card take them: suits 0..3, ranks 0 (Ace) through 12 (King).
constexpr int C = 0, D = 1, H = 2, S = 3;
constexpr int kAceR = 0, kTwo = 1, kFive = 4, kSix = 5, kSeven = 6, kJack = 10, kQueen = 11, kKingR = 12;

constexpr PileRef kInner[4] = {{InnerPiles, 0}, {InnerPiles, 1}, {InnerPiles, 2}, {InnerPiles, 3}};
constexpr PileRef kFoundation[4] = {{Foundations, 0}, {Foundations, 1}, {Foundations, 2}, {Foundations, 3}};
constexpr PileRef kOuter[4] = {{OuterPiles, 0}, {OuterPiles, 1}, {OuterPiles, 2}, {OuterPiles, 3}};
constexpr PileRef kStorage{StoragePile, 0};
constexpr PileRef kReserve[5] = {{ReserveRow, 0}, {ReserveRow, 1}, {ReserveRow, 2}, {ReserveRow, 3}, {ReserveRow, 4}};

// On foundations a card goes one rank below the card it covers, and a King may cover an Ace.
// Elsewhere it goes one rank above, and an Ace may cover a King. Equal ranks never follow.
TEST(RanksFollow, DownOnFoundationsUpElsewhereAroundTheCorner)
{
    struct Case {
        int moving, onto;
        bool descending, expected;
    } cases[] = {
        {kJack, kQueen, true, true},  {kKingR, kAceR, true, true},  {kKingR, kQueen, true, false},
        {kQueen, kJack, true, false}, {kAceR, kKingR, true, false}, {kSeven, kSix, false, true},
        {kAceR, kKingR, false, true}, {kFive, kSix, false, false},  {kKingR, kAceR, false, false},
        {kSix, kSix, false, false},   {kSix, kSix, true, false},
    };
    // The two cards differ in suit (clubs onto spades) and still follow, so RanksFollow judges by
    // rank alone.
    for (const Case& c : cases)
        EXPECT_EQ(RanksFollow(Card{C, c.moving, 1, {}}, Card{S, c.onto, 1, {}}, c.descending), c.expected)
            << c.moving << " onto " << c.onto << (c.descending ? " down" : " up");
}

class MoveRules : public ::testing::Test {
protected:
    RecordingOwner owner;
    Table table{owner};
    // Every test starts from an empty table, so only the cards it puts matter.
    void SetUp() override { ClearTable(table); }
};

TEST_F(MoveRules, EmptyFoundationTakesAKingOfASuitNoFoundationShows)
{
    Put(table, kInner[0], H, kKingR);
    // The target here is empty foundation 0.
    EXPECT_TRUE(CanMove(table, kInner[0], kFoundation[0]));

    Put(table, kFoundation[2], H, kAceR);
    // With a heart Ace already on foundation 2, the heart King may no longer start an empty
    // foundation.
    EXPECT_FALSE(CanMove(table, kInner[0], kFoundation[0])) << "another foundation shows a heart";
    EXPECT_TRUE(CanMove(table, kInner[0], kFoundation[2])) << "the King goes onto that Ace";

    Put(table, kInner[1], H, kQueen);
    EXPECT_FALSE(CanMove(table, kInner[1], kFoundation[0])) << "only Kings start a foundation";
}

TEST_F(MoveRules, FoundationsBuildDownInSuit)
{
    Put(table, kFoundation[1], C, kQueen);
    const struct {
        int suit, rank;
        bool expected;
    } cases[] = {{C, kJack, true}, {S, kJack, false}, {C, kKingR, false}, {C, kQueen, false}};
    // Each case puts one card on reserve pile 2 and takes it off again, so the pile never holds
    // more than the card under test.
    for (const auto& c : cases) {
        Put(table, kReserve[2], c.suit, c.rank);
        EXPECT_EQ(CanMove(table, kReserve[2], kFoundation[1]), c.expected) << c.suit << "," << c.rank;
        table.TakeTop(kReserve[2], false);
    }
    Put(table, kFoundation[3], C, kAceR);
    Put(table, kStorage, C, kKingR);
    // Down in suit wraps: an Ace of clubs on top takes the King of clubs.
    EXPECT_TRUE(CanMove(table, kStorage, kFoundation[3])) << "a King follows the Ace";
}

TEST_F(MoveRules, OuterPilesBuildUpInSuitFromInnerOuterAndReserve)
{
    Put(table, kOuter[0], S, kSix);
    // Inner, outer and reserve piles may all feed an outer pile; each candidate is removed again
    // before the next one.
    for (PileRef source : {kInner[2], kOuter[3], kReserve[4]}) {
        Put(table, source, S, kSeven);
        EXPECT_TRUE(CanMove(table, source, kOuter[0])) << source.group;
        table.TakeTop(source, false);
    }
    Put(table, kInner[1], S, kFive);
    EXPECT_FALSE(CanMove(table, kInner[1], kOuter[0]));
    Put(table, kInner[1], H, kSeven);
    EXPECT_FALSE(CanMove(table, kInner[1], kOuter[0])) << "suit must match";
    Put(table, kStorage, S, kSeven);
    EXPECT_FALSE(CanMove(table, kStorage, kOuter[0])) << "storage gives to foundations only";

    Put(table, kOuter[1], D, kKingR);
    Put(table, kReserve[0], D, kAceR);
    // Up in suit wraps: a King on top takes the Ace of the same suit.
    EXPECT_TRUE(CanMove(table, kReserve[0], kOuter[1])) << "an Ace follows the King";
}

TEST_F(MoveRules, AnEmptyOuterPileTakesOnlyFromItsOwnInnerPile)
{
    Put(table, kInner[2], C, kFive);
    Put(table, kInner[0], C, kFive);
    Put(table, kOuter[1], C, kFive);
    Put(table, kReserve[0], C, kFive);
    // Empty outer pile 2 accepts a card only from inner pile 2; identical Fives from other piles
    // are refused.
    EXPECT_TRUE(CanMove(table, kInner[2], kOuter[2]));
    EXPECT_FALSE(CanMove(table, kInner[0], kOuter[2]));
    EXPECT_FALSE(CanMove(table, kOuter[1], kOuter[2]));
    EXPECT_FALSE(CanMove(table, kReserve[0], kOuter[2]));
}

TEST_F(MoveRules, StorageStartsWithAnyAceAndBuildsUpInSuit)
{
    // CanMove does not move anything, so storage stays empty and each diamond Ace is judged
    // against an empty storage.
    for (PileRef source : {kInner[3], kOuter[2], kReserve[1]}) {
        Put(table, source, D, kAceR);
        EXPECT_TRUE(CanMove(table, source, kStorage)) << source.group;
    }
    Put(table, kInner[0], D, kTwo);
    EXPECT_FALSE(CanMove(table, kInner[0], kStorage));

    Put(table, kStorage, H, kKingR);
    Put(table, kReserve[3], H, kAceR);
    // On a nonempty storage the rank wraps, so the heart Ace follows the heart King.
    EXPECT_TRUE(CanMove(table, kReserve[3], kStorage));
}

TEST_F(MoveRules, InnerReserveAndSparePilesTakeNothingAndFoundationsGiveNothing)
{
    Put(table, kOuter[0], C, kFive);
    Put(table, kInner[0], C, kSix);
    Put(table, kReserve[0], C, kSix);
    Put(table, kFoundation[0], C, kKingR);
    for (PileRef target : {kInner[0], kInner[1], kReserve[0], kReserve[1], PileRef{SpareGroup, 0}})
        EXPECT_FALSE(CanMove(table, kOuter[0], target)) << target.group << "," << target.index;
    EXPECT_FALSE(CanPick(table, kFoundation[0]));
    EXPECT_FALSE(CanPick(table, kFoundation[1]));
    EXPECT_FALSE(CanPick(table, kStorage)) << "empty";
    EXPECT_TRUE(CanPick(table, kOuter[0]));
    EXPECT_TRUE(CanPick(table, kReserve[0]));
    // Nothing may move onto its own pile, whatever the group.
    for (int group = 0; group < kGroupCount; ++group)
        for (int p = 0; p < kPilesPerGroup; ++p)
            EXPECT_FALSE(CanMove(table, {group, p}, {group, p}));
}

TEST_F(MoveRules, ApplyMoveKeepsTheCountersOfInnerAndOuterPiles)
{
    table.NewGame(1);
    owner.events.clear();
    // The counters are set by hand. Moving inner pile 1 to outer pile 3 raises entry 3 (outer
    // piles 0..3) from 1 to 2 and lowers entry 5 (inner piles at 4..7) from 10 to 9.
    table.pileCounts = {1, 1, 1, 1, 10, 10, 10, 10};
    ApplyMove(table, kInner[1], kOuter[3]);
    EXPECT_EQ(table.pileCounts, (PileCounts{1, 1, 1, 2, 10, 9, 10, 10}));
    EXPECT_TRUE(table.gameModified);
    // ApplyMove also tells the owner that undo is available.
    EXPECT_EQ(owner.undoAvailable, true);

    Put(table, kReserve[4], S, kKingR);
    ApplyMove(table, kReserve[4], kFoundation[0]);
    // A move between reserve and foundation touches neither kind of counter.
    EXPECT_EQ(table.pileCounts, (PileCounts{1, 1, 1, 2, 10, 9, 10, 10}));
    // The King of spades (suit 3, rank 12) shows as image 51, which is 3 × 13 + 12.
    EXPECT_EQ(table.TopImageIndex(kFoundation[0]), 51);
    EXPECT_FALSE(table.HasCards(kReserve[4]));
}

}  // namespace
}  // namespace zyurven
