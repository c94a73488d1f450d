// SPDX-License-Identifier: GPL-3.0-or-later
//
// When a game counts in the statistics, and the dialog's words for them.
#include <gtest/gtest.h>

#include "assist/GameTally.h"
#include "assist/StatsText.h"

namespace zyurven {
namespace {

TEST(GameTally, AGameCountsOnceItWasPlayed)
{
    GameTally tally;
    EXPECT_FALSE(tally.Begin(22, 0));
    // A refused click changes nothing: the game has not begun.
    EXPECT_FALSE(tally.Changed(false, 0, false));
    // Left untouched for another deal: not counted.
    EXPECT_FALSE(tally.Begin(23, 0));
    EXPECT_FALSE(tally.Changed(true, 5, false));
    // Undone back to the deal, it was still played; its most cards count.
    EXPECT_FALSE(tally.Changed(false, 0, false));
    const auto left = tally.Begin(24, 0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->deal, 23);
    EXPECT_FALSE(left->won);
    EXPECT_EQ(left->mostOnFoundations, 5u);
    // Quitting ends the game on the table.
    EXPECT_FALSE(tally.Changed(true, 1, false));
    const auto quit = tally.End();
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->deal, 24);
    EXPECT_FALSE(tally.End());
}

TEST(GameTally, AWinCountsOnceWhateverUndoDoes)
{
    GameTally tally;
    tally.Begin(22, 0);
    EXPECT_FALSE(tally.Changed(true, 100, false));
    const auto won = tally.Changed(true, 104, true);
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->won);
    EXPECT_EQ(won->mostOnFoundations, 104u);
    // Undone and won again, then left and quit: nothing more.
    EXPECT_FALSE(tally.Changed(true, 103, false));
    EXPECT_FALSE(tally.Changed(true, 104, true));
    EXPECT_FALSE(tally.Begin(23, 0));
    EXPECT_FALSE(tally.End());
}

TEST(GameTally, ALoadedGameCountsAsItsDeal)
{
    GameTally tally;
    tally.Begin(22, 0);
    tally.Changed(true, 3, false);
    // Loaded with 50 cards up: the game before ends, the loaded one counts
    // as its deal with at least the cards it came with.
    EXPECT_TRUE(tally.Begin(777, 50));
    EXPECT_FALSE(tally.Changed(true, 49, false));
    const auto ended = tally.End();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->deal, 777);
    EXPECT_EQ(ended->mostOnFoundations, 50u);
}

TEST(StatsText, FiguresWithTheirPlurals)
{
    GameStats stats;
    EXPECT_EQ(StatsText(stats, 22),
              "Сыграно: 0 партий\nВыиграно: 0 партий\nПобед подряд: 0, больше всего: 0\n\n"
              "Расклад #22 ещё не сыгран");
    CountGame(stats, {22, true, 104});
    CountGame(stats, {22, false, 7});
    CountGame(stats, {5, true, 104});
    EXPECT_EQ(StatsText(stats, 22),
              "Сыграно: 3 партии\nВыиграно: 2 партии (67%)\nПобед подряд: 1, больше всего: 1\n\n"
              "Расклад #22: сыгран 2 раза, выигран 1 раз\nБольше всего карт в домах: 104 из 104");
    for (int i = 0; i < 18; ++i)
        CountGame(stats, {5, false, 0});
    const std::string text = StatsText(stats, 5);
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "Сыграно: 21 партия\nВыиграно: 2 партии (10%)\nПобед подряд: 0, больше всего: 1");
}

}  // namespace
}  // namespace zyurven
