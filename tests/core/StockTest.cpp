// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Rules.h"
#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::ClearTable;
using testing::Put;
using testing::RecordingOwner;

// Image index of the top card on reserve pile `pile`; the expected values below are written as a
// multiple of 13 plus an offset and compared with it directly.
int ReserveFace(const Table& table, int pile)
{
    return table.TopImageIndex({ReserveRow, pile});
}

TEST(ClickStock, FirstClickOfDealOneDealsShoeSlotsFiftyNineDown)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    owner.events.clear();
    ClickStock(table, owner);
    // Pile 0 gets the card of the top slot, 59, and each next pile the next slot down, so pile 4
    // gets slot 55's card.
    const int expected[5] = {1 * 13 + 10, 2 * 13 + 12, 2 * 13 + 11, 0 * 13 + 4, 1 * 13 + 2};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(ReserveFace(table, p), expected[p]);
    // A new deal leaves 60 cards in the shoe; one row of five leaves 55.
    EXPECT_EQ(table.shoe.Count(), 55);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"undo:1", "drop", "paint"}));
    EXPECT_TRUE(table.gameModified);
}

TEST(ClickStock, DealOneClickedThroughGathersOnItsFiveClicksAndEnds)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    std::vector<int> gatherings;
    // Row length equals passesLeft. Rows of 5 empty the shoe in 12 clicks, so click 13 gathers and
    // deals the first row of 4. Then 15 clicks of 4, 20 of 3, 30 of 2 and 60 of 1 give gatherings
    // at 28, 48, 78 and 138.
    for (int click = 1; click <= 140; ++click) {
        const int32_t passes = table.passesLeft;
        const bool empty = !table.shoe.HasCards();
        owner.messages.clear();
        ClickStock(table, owner);
        // A click on an empty shoe that takes one pass counts as a gathering.
        if (empty && table.passesLeft == passes - 1)
            gatherings.push_back(click);
        // Gathering puts the cards back into their shuffled slots, so the first row of pass 4
        // repeats the first four cards of click 1.
        if (click == 13) {
            EXPECT_EQ(table.passesLeft, 4);
            const int firstRow[4] = {1 * 13 + 10, 2 * 13 + 12, 2 * 13 + 11, 0 * 13 + 4};
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(ReserveFace(table, p), firstRow[p]) << "same cards in the same order";
            EXPECT_FALSE(table.HasCards({ReserveRow, 4}));
        }
        if (click < 138) {
            EXPECT_TRUE(owner.messages.empty()) << click;
        }
        // The gathering at click 138 takes passesLeft to 0, a row of no cards, so the reserve row
        // stays empty and the end is announced.
        if (click == 138) {
            ASSERT_EQ(owner.messages.size(), 1u);
            EXPECT_EQ(owner.messages[0].text, texts::kPassesExhausted);
            EXPECT_EQ(owner.messages[0].caption, std::string(texts::kGameOverCaption));
            EXPECT_EQ(owner.messages[0].icon, MessageIcon::Information);
            for (int p = 0; p < 5; ++p)
                EXPECT_FALSE(table.HasCards({ReserveRow, p})) << "nothing is dealt";
        }
    }
    EXPECT_EQ(gatherings, (std::vector<int>{13, 28, 48, 78, 138}));
}

TEST(ClickStock, AfterTheLastPassCardsStayInTheShoeAndEveryClickSaysSo)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    for (int click = 1; click <= 138; ++click)
        ClickStock(table, owner);
    // All 60 cards were gathered back and none could be dealt.
    EXPECT_EQ(table.shoe.Count(), 60);
    EXPECT_EQ(table.passesLeft, 0);
    owner.events.clear();
    ClickStock(table, owner);
    EXPECT_EQ(table.passesLeft, 0);
    EXPECT_EQ(table.shoe.Count(), 60);
    // A click with no pass left still takes an undo snapshot but skips the drop and paint a
    // gathering would do.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"undo:1", "message"})) << "a snapshot, nothing dealt";
    EXPECT_FALSE(CheckWin(table));
}

TEST(ClickStock, TheFifthGatheringDropsThePickAndPaintsBeforeTheMessage)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    for (int click = 1; click < 138; ++click)
        ClickStock(table, owner);
    owner.events.clear();
    ClickStock(table, owner);
    // A click that gathers also drops and paints, even when it then deals nothing and announces
    // the end.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"undo:1", "drop", "paint", "message"}));
}

TEST(ClickStock, AnEmptyReserveAtTheEndLeavesTheShoeEmptyAndCountsPassesBelowZero)
{
    RecordingOwner owner;
    Table table(owner);
    ClearTable(table);
    table.passesLeft = 1;
    // The empty table has an empty shoe, so each click gathers an empty reserve and takes a pass,
    // with no lower bound at zero.
    ClickStock(table, owner);
    EXPECT_EQ(table.passesLeft, 0);
    ClickStock(table, owner);
    EXPECT_EQ(table.passesLeft, -1);
    EXPECT_FALSE(table.shoe.HasCards());
    EXPECT_EQ(owner.messages.size(), 2u);
}

TEST(ClickStock, ARowLongerThanTheStockFillsTheLeftmostPiles)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    int left = 0;
    // Keeps the three lowest present slots and clears the rest, leaving three cards for a row of
    // five.
    for (int i = 0; i < 104; ++i)
        if (table.shoe.slots[i].present && ++left > 3)
            table.shoe.slots[i].present = 0;
    ClickStock(table, owner);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(table.HasCards({ReserveRow, p}), p < 3) << p;
}

TEST(ClickStock, GatheredCardsReturnToTheirShuffledSlots)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(77);
    const CardSlots shuffled = table.shoe.slots;
    // Twelve rows of five empty the 60-card shoe of deal 77.
    for (int click = 0; click < 12; ++click)
        ClickStock(table, owner);
    ASSERT_FALSE(table.shoe.HasCards());
    GatherReserve(table);
    EXPECT_EQ(table.shoe.slots, shuffled);
    for (int p = 0; p < 5; ++p)
        EXPECT_FALSE(table.HasCards({ReserveRow, p}));
}

class Win : public ::testing::Test {
protected:
    RecordingOwner owner;
    Table table{owner};
    // Every card on the foundations but the Ace of clubs on inner pile 0.
    void SetUp() override
    {
        ClearTable(table);
        // n = 0 gives rank 12, n = 12 rank 0 and n = 13 rank 12 again, so each foundation runs
        // twice from 12 down to 0; for suit 0, n = 25 is the second rank 0, left out.
        for (int suit = 0; suit < 4; ++suit)
            for (int n = 0; n < 26; ++n)
                if (!(suit == 0 && n == 25))
                    Put(table, {Foundations, suit}, suit, (12 - n % 13 + 13) % 13);
        Put(table, {InnerPiles, 0}, 0, 0);
    }
};

TEST_F(Win, NoWinWhileACardIsOffTheFoundationsOrInTheShoe)
{
    EXPECT_FALSE(CheckWin(table));
    table.MoveTop({InnerPiles, 0}, {Foundations, 0});
    // A present flag alone puts a card back in the shoe.
    table.shoe.slots[3].present = 1;
    EXPECT_FALSE(CheckWin(table));
    table.shoe.slots[3].present = 0;
    Put(table, {StoragePile, 0}, 1, 1);
    EXPECT_FALSE(CheckWin(table));
    // A failed check announces nothing.
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(Win, TheLastCardIsAnnouncedAtTheNextCheckWithANewRandomDeal)
{
    ASSERT_TRUE(CanMove(table, {InnerPiles, 0}, {Foundations, 0}));
    ApplyMove(table, {InnerPiles, 0}, {Foundations, 0});
    EXPECT_TRUE(owner.messages.empty()) << "no message from the move itself";
    owner.events.clear();
    EXPECT_TRUE(CheckWin(table));
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].text, texts::kGameWon);
    EXPECT_EQ(owner.messages[0].caption, std::string(texts::kGameOverCaption));
    EXPECT_EQ(owner.messages[0].icon, MessageIcon::Information);
    // A won check announces the win, starts a new deal and takes no undo snapshot.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"message", "deal", "undo:0"}));
    EXPECT_EQ(table.shoe.Count(), 60);
    EXPECT_GE(table.dealNumber, 1);
    EXPECT_LE(table.dealNumber, 1000000);
}

}  // namespace
}  // namespace zyurven
