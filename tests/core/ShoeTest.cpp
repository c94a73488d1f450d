// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::RecordingOwner;

struct ShuffleFigures {
    int32_t seed;
    int32_t firstNext[5];
    // Both decks sit in slots 0..103, and the top of the shoe is slot 103.
    int32_t topSlots[5][2];  // (suit, rank) of slots 103..99
    uint32_t finalState;
};

const ShuffleFigures kFigures[] = {
    {1, {3, 89, 21, 28, 69}, {{3, 4}, {0, 2}, {2, 5}, {3, 7}, {2, 6}}, 0x263FCCF1},
    {1000000, {97, 58, 37, 52, 44}, {{3, 11}, {0, 6}, {1, 9}, {3, 4}, {2, 8}}, 0x32518E70},
};

TEST(ShuffleGenerator, KnownDealsGiveTheirFiguresBitForBit)
{
    for (const ShuffleFigures& f : kFigures) {
        SCOPED_TRACE(f.seed);
        ShuffleGenerator generator{static_cast<uint32_t>(f.seed)};
        for (int32_t expected : f.firstNext)
            EXPECT_EQ(generator.Next(104), expected);
        // Runs the generator to 2000 Next calls in all, five having been made above, before
        // comparing its state.
        for (int step = 5; step < 2000; ++step)
            generator.Next(104);
        EXPECT_EQ(generator.state, f.finalState);

        Shoe shoe;
        // Shuffle is seeded with the same value, so its top slots must match the recorded ones.
        shoe.Shuffle(f.seed);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shoe.slots[103 - i].suit, f.topSlots[i][0]) << "slot " << 103 - i;
            EXPECT_EQ(shoe.slots[103 - i].rank, f.topSlots[i][1]) << "slot " << 103 - i;
        }
    }
}

TEST(ShuffleGenerator, FirstStepOfDealOne)
{
    ShuffleGenerator generator{1};
    generator.Next(104);
    EXPECT_EQ(generator.state, 0x08088406u);
}

TEST(Shoe, OrderedFillHoldsBothDecksInDeckOrder)
{
    Shoe shoe;
    shoe.FillOrdered();
    for (int i = 0; i < 104; ++i) {
        // Both decks are laid out in the same order: slot 66, for instance, gives 66 % 52 = 14, so
        // suit 1, rank 1.
        EXPECT_EQ(shoe.slots[i].suit, (i % 52) / 13);
        EXPECT_EQ(shoe.slots[i].rank, i % 13);
        EXPECT_EQ(shoe.slots[i].present, 1);
    }
}

TEST(Shoe, SameSeedGivesSameShoeWhateverItHeldBefore)
{
    RecordingOwner owner;
    Shoe fresh;
    fresh.Shuffle(4711);
    Shoe used;
    used.Shuffle(99);
    // The shoe is worn by draws and by a changed slot; Shuffle must still rebuild it completely
    // from the seed.
    for (int i = 0; i < 30; ++i)
        used.Draw(owner);
    used.slots[5].suit = 3;
    used.Shuffle(4711);
    EXPECT_EQ(fresh.slots, used.slots);
}

TEST(Shoe, ShuffleKeepsEveryCardTwice)
{
    Shoe shoe;
    // A negative seed is accepted. All 104 slots must be present, with each of the 52 faces
    // appearing exactly twice.
    shoe.Shuffle(-123456);
    int seen[52] = {};
    for (const Card& card : shoe.slots) {
        ASSERT_EQ(card.present, 1);
        ++seen[FaceIndex(card)];
    }
    for (int n : seen)
        EXPECT_EQ(n, 2);
}

TEST(Shoe, DrawsFromTheTopAndReportsAnEmptyShoe)
{
    RecordingOwner owner;
    Shoe shoe;
    shoe.Shuffle(1);
    const Card top = shoe.slots[103];
    // Draw takes the highest present slot, clears its present flag, and returns the card with the
    // flag already 0.
    const Card first = shoe.Draw(owner);
    EXPECT_EQ(first.suit, top.suit);
    EXPECT_EQ(first.rank, top.rank);
    EXPECT_EQ(first.present, 0);
    EXPECT_EQ(shoe.slots[103].present, 0);
    for (int i = 1; i < 104; ++i)
        shoe.Draw(owner);
    EXPECT_FALSE(shoe.HasCards());
    EXPECT_TRUE(owner.messages.empty());

    const Shoe before = shoe;
    // Drawing from an empty shoe returns slot 0's contents, leaves every slot as it was, and
    // reports the empty shoe once.
    const Card none = shoe.Draw(owner);
    EXPECT_EQ(none, shoe.slots[0]);
    EXPECT_EQ(shoe.slots, before.slots);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].text, texts::kDrawFromEmptyShoe);
    EXPECT_EQ(owner.messages[0].caption, std::string("Пасьянс \"Зюрвень\""));
    EXPECT_EQ(owner.messages[0].icon, MessageIcon::None);
}

TEST(Shoe, ReturnFillsTheLowerTwinSlotFirstAndKeepsTheShuffledOrder)
{
    RecordingOwner owner;
    Shoe shoe;
    for (Card& slot : shoe.slots)
        slot = Card{0, 0, 0, {}};
    shoe.slots[50] = Card{1, 4, 1, {}};
    shoe.slots[20] = Card{2, 11, 0, {}};
    shoe.slots[70] = Card{2, 11, 0, {}};

    const Card queen{2, 11, 0, {}};
    // Return looks for an absent slot holding the same suit and rank, and fills the lower index
    // first: slot 20 before slot 70.
    shoe.Return(queen, owner);
    EXPECT_EQ(shoe.slots[20].present, 1);
    EXPECT_EQ(shoe.slots[70].present, 0);
    shoe.Return(queen, owner);
    EXPECT_EQ(shoe.slots[70].present, 1);

    // Draw takes the highest present slot, so the queen returned to slot 70 comes out before the
    // card in slot 50.
    shoe.Draw(owner);
    EXPECT_EQ(shoe.slots[70].present, 0) << "slot 70 comes out before any slot below it";
    EXPECT_EQ(shoe.slots[50].present, 1);
    EXPECT_TRUE(owner.messages.empty());
}

TEST(Shoe, ReturnWithoutAFreeSlotReportsAndChangesNothing)
{
    RecordingOwner owner;
    Shoe shoe;
    // A freshly shuffled shoe has every slot present, so no slot can take the card back.
    shoe.Shuffle(7);
    const Shoe before = shoe;
    shoe.Return(Card{1, 5, 0, {}}, owner);
    EXPECT_EQ(shoe.slots, before.slots);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].text, texts::kReturnFailed);
    EXPECT_EQ(owner.messages[0].caption, std::string(texts::kAppTitle));
    EXPECT_EQ(owner.messages[0].icon, MessageIcon::None);
}

TEST(RandomDealNumber, StaysWithinOneToAMillion)
{
    // Covers the edge seeds 0 and 0xFFFFFFFF as well as ordinary ones.
    for (uint32_t seed : {0u, 1u, 1700000000u, 0xFFFFFFFFu}) {
        TheGeneralRandom().Seed(seed);
        int32_t low = 1000000, high = 1;
        for (int i = 0; i < 200000; ++i) {
            const int32_t n = RandomDealNumber();
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 1000000);
            low = std::min(low, n);
            high = std::max(high, n);
        }
        // Over 200000 draws the values must reach near both ends of the range, with at least one
        // value below 1000 and one above 999000.
        EXPECT_LT(low, 1000);
        EXPECT_GT(high, 999000);
    }
}

TEST(RandomDealNumber, SameSeedSameSequence)
{
    // Reseeding the general generator restarts the same sequence of deal numbers.
    TheGeneralRandom().Seed(1234);
    const int32_t a = RandomDealNumber(), b = RandomDealNumber();
    TheGeneralRandom().Seed(1234);
    EXPECT_EQ(RandomDealNumber(), a);
    EXPECT_EQ(RandomDealNumber(), b);
}

}  // namespace
}  // namespace zyurven
