// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Rules.h"
#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::Put;
using testing::RecordingOwner;

// Expected opening tops for one deal; each pair is {suit, rank} and becomes an image index as suit
// * 13 + rank, one pair per pile 0..3.
struct OpeningFigures {
    int32_t deal;
    int innerTops[4][2];
    int outerTops[4][2];
};

// Fixed tables for two deals, so any change to the shuffle or the dealing order shows up here; for
// example, deal 1 must show image 0 * 13 + 12 = 12 on inner pile 1.
const OpeningFigures kOpenings[] = {
    {1, {{0, 0}, {0, 12}, {3, 12}, {3, 0}}, {{3, 0}, {3, 5}, {2, 0}, {0, 5}}},
    {1000000, {{2, 6}, {0, 8}, {1, 1}, {1, 2}}, {{2, 12}, {3, 9}, {2, 2}, {2, 9}}},
};

TEST(NewGame, KnownDealsLayOutTheirOpeningTable)
{
    for (const OpeningFigures& f : kOpenings) {
        // Both deals share the same assertions, so the trace names the deal that failed.
        SCOPED_TRACE(f.deal);
        // A fresh owner and table for each deal keep the first deal's state out of the second
        // check.
        RecordingOwner owner;
        Table table(owner);
        table.NewGame(f.deal);
        for (int p = 0; p < 4; ++p) {
            // For example, deal 1000000 on inner pile 0 expects {2, 6}, which is 2 * 13 + 6 = 32;
            // the streamed p names the pile on failure.
            EXPECT_EQ(table.TopImageIndex({InnerPiles, p}), f.innerTops[p][0] * 13 + f.innerTops[p][1]) << p;
            EXPECT_EQ(table.TopImageIndex({OuterPiles, p}), f.outerTops[p][0] * 13 + f.outerTops[p][1]) << p;
        }
    }
}

TEST(NewGame, DealOneDealsFromTheShoeTopDown)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    // Slot 0 of inner pile 0 is its bottom card, which deal 1 fixes as suit 3, rank 4.
    const Card bottom = table.piles[InnerPiles][0].slots[0];
    EXPECT_EQ(bottom.suit, 3);
    EXPECT_EQ(bottom.rank, 4);
    // The stock's next five cards are shoe slots 59..55.
    const int next[5][2] = {{1, 10}, {2, 12}, {2, 11}, {0, 4}, {1, 2}};
    for (int i = 0; i < 5; ++i) {
        // Indexing with 59 - i walks the shoe downward, so next[0] pairs with slot 59 and next[4]
        // with slot 55.
        EXPECT_EQ(table.shoe.slots[59 - i].suit, next[i][0]);
        EXPECT_EQ(table.shoe.slots[59 - i].rank, next[i][1]);
    }
    // The eleventh card of each inner pile went to its outer pile; the slot
    // keeps it, absent.
    for (int p = 0; p < 4; ++p) {
        const Card& given = table.piles[InnerPiles][p].slots[10];
        EXPECT_EQ(given.present, 0);
        // The absent card's face still matches the outer pile's top, which shows that the slot
        // kept the very card that moved.
        EXPECT_EQ(FaceIndex(given), table.TopImageIndex({OuterPiles, p}));
    }
}

TEST(NewGame, EveryDealStartsTheSameWay)
{
    // Negative numbers, numbers past 1000000 and both int32_t extremes are all kept as the deal
    // number; only 0 is treated specially.
    for (int32_t deal : {1, 2, 1000000, -5, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(deal);
        RecordingOwner owner;
        Table table(owner);
        // Setting the flag first shows that NewGame clears it.
        table.gameModified = true;
        table.NewGame(deal);
        EXPECT_EQ(table.dealNumber, deal);
        // The four 1s and four 10s match the per-pile counts checked below: one card on each outer
        // pile and ten on each inner pile.
        EXPECT_EQ(table.pileCounts, (PileCounts{1, 1, 1, 1, 10, 10, 10, 10}));
        EXPECT_EQ(table.passesLeft, 5);
        EXPECT_EQ(table.shoe.Count(), 60);
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(table.shoe.slots[i].present, 1);
        EXPECT_FALSE(table.gameModified);
        EXPECT_EQ(owner.undoAvailable, false);
        // The owner must get exactly a deal notice and then undo switched off, in that order.
        EXPECT_EQ(owner.events, (std::vector<std::string>{"deal", "undo:0"}));
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(table.PileAt({InnerPiles, p}).Count(), 10);
            EXPECT_EQ(table.PileAt({OuterPiles, p}).Count(), 1);
        }
        // With p running 0..4, a fifth pile in each of these groups is covered too, and none may
        // hold a card.
        for (int group : {Foundations, StoragePile, ReserveRow, SpareGroup})
            for (int p = 0; p < 5; ++p)
                EXPECT_FALSE(table.HasCards({group, p}));
    }
}

TEST(NewGame, ZeroAsksForARandomDeal)
{
    RecordingOwner owner;
    Table table(owner);
    // Seeding the shared generator makes the fifty draws repeatable.
    TheGeneralRandom().Seed(42);
    for (int i = 0; i < 50; ++i) {
        // A deal of 0 is never stored as is; a drawn number in 1..1000000 replaces it.
        table.NewGame(0);
        EXPECT_GE(table.dealNumber, 1);
        EXPECT_LE(table.dealNumber, 1000000);
    }
}

TEST(NewGame, ReplayingTheDealNumberRestoresTheOpeningTable)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(31337);
    // Whole copies of the grid and the shoe slots are taken before any play.
    const PileGrid opening = table.piles;
    const CardSlots shoe = table.shoe.slots;
    // Stock clicks and any legal reserve-to-storage moves disturb the piles and the shoe before
    // the replay.
    for (int i = 0; i < 20; ++i)
        ClickStock(table, owner);
    for (int p = 0; p < 5; ++p)
        if (CanMove(table, {ReserveRow, p}, {StoragePile, 0}))
            ApplyMove(table, {ReserveRow, p}, {StoragePile, 0});
    // The replay may depend only on the deal number, not on anything played since.
    table.NewGame(table.dealNumber);
    // Stale cards in emptied slots may differ; what lies on the table may not.
    for (int group = 0; group < kGroupCount; ++group)
        for (int p = 0; p < kPilesPerGroup; ++p) {
            const Pile& now = table.piles[group][p];
            const Pile& then = opening[group][p];
            // ASSERT stops a pile with a wrong count before the loop below could read past the
            // shorter pile.
            ASSERT_EQ(now.Count(), then.Count()) << group << "," << p;
            // Only slots below Count are compared, through FaceIndex, so stale slots above the top
            // are ignored.
            for (int i = 0; i < now.Count(); ++i)
                EXPECT_EQ(FaceIndex(now.slots[i]), FaceIndex(then.slots[i]));
        }
    // The shoe, unlike the piles, must match in every slot, presence flags included.
    EXPECT_EQ(table.shoe.slots, shoe);
}

TEST(Table, TopImageIndexAndTakenSlots)
{
    RecordingOwner owner;
    Table table(owner);
    const PileRef storage{StoragePile, 0};
    // An empty pile shows image 52, one past the last face, 3 * 13 + 12 = 51.
    EXPECT_EQ(table.TopImageIndex(storage), 52);
    EXPECT_FALSE(table.HasCards(storage));
    // Suit 3, rank 12 gives 3 * 13 + 12 = 51.
    Put(table, storage, 3, 12);
    EXPECT_EQ(table.TopImageIndex(storage), 51);
    // Suit 2, rank 11 gives 2 * 13 + 11 = 37.
    Put(table, storage, 2, 11);
    EXPECT_EQ(table.TopImageIndex(storage), 37);

    // With true, TakeTop only looks: the card comes back present and the count stays 2.
    const Card looked = table.TakeTop(storage, true);
    EXPECT_EQ(looked.present, 1);
    EXPECT_EQ(table.PileAt(storage).Count(), 2);

    // With false, the card is removed: the returned copy is marked absent and the count drops to
    // 1.
    const Card taken = table.TakeTop(storage, false);
    EXPECT_EQ(taken.present, 0);
    EXPECT_EQ(FaceIndex(taken), 37);
    // The emptied slot keeps its card's suit and rank.
    EXPECT_EQ(table.PileAt(storage).slots[1].suit, 2);
    EXPECT_EQ(table.PileAt(storage).slots[1].rank, 11);
    // With one card left, the top image falls back to the first card's 51.
    EXPECT_EQ(table.TopImageIndex(storage), 51);
}

TEST(Table, TakingFromAnEmptyPileIsReportedAndChangesNothing)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    const PileGrid before = table.piles;
    // Foundation 2 is empty right after a deal; the card returned is equal to the bottom slot of
    // inner pile 0.
    const Card card = table.TakeTop({Foundations, 2}, false);
    EXPECT_EQ(card, table.piles[InnerPiles][0].slots[0]);
    EXPECT_EQ(table.piles, before);
    // Exactly one error message is sent, with no caption.
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].text, texts::kTakeFromEmptyPile);
    EXPECT_EQ(owner.messages[0].caption, std::nullopt);
    EXPECT_EQ(owner.messages[0].icon, MessageIcon::Error);
}

TEST(Table, FullPilesAndAnEmptyShoeTakeNothingSilently)
{
    RecordingOwner owner;
    Table table(owner);
    const PileRef reserve{ReserveRow, 0};
    // 104 Puts fill the reserve pile, with suits cycling by i % 4 and ranks by i % 13.
    for (int i = 0; i < 104; ++i)
        Put(table, reserve, i % 4, i % 13);
    // A 105th Put adds nothing: the count stays 104 and the top stays card 103, which is suit 3,
    // rank 12, image 51.
    Put(table, reserve, 0, 0);
    EXPECT_EQ(table.PileAt(reserve).Count(), 104);
    EXPECT_EQ(table.TopImageIndex(reserve), FaceIndex(Card{103 % 4, 103 % 13, 1, {}}));

    const int inShoe = table.shoe.Count();
    // A full pile draws nothing from the shoe.
    table.DealFromShoe(reserve);
    EXPECT_EQ(table.shoe.Count(), inShoe) << "nothing is drawn for a full pile";

    // Every shoe slot is marked absent so the shoe counts as empty.
    for (Card& slot : table.shoe.slots)
        slot.present = 0;
    // Dealing from an empty shoe onto an empty pile leaves it empty and, unlike taking from an
    // empty pile, posts no message.
    table.DealFromShoe({ReserveRow, 1});
    EXPECT_FALSE(table.HasCards({ReserveRow, 1}));
    EXPECT_TRUE(owner.messages.empty());
}

}  // namespace
}  // namespace zyurven
