// SPDX-License-Identifier: GPL-3.0-or-later
// The endgames on their own: short exhaustive searches from the late
// positions of the rollouts' best games, fed by the rollouts of a real deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "Endgames.h"
#include "Referee.h"
#include "SafeClosure.h"

namespace zyurven::solver {
namespace {

struct Searches {
    explicit Searches(const Table& table) : game(table), safe(game) {}
    Game game;
    SafeMoves safe;
    NestedRollouts nested{game, safe, 1};
    PolicyRollouts policy{game, safe, 2};
    Endgames endgames{game, safe, nested, policy, std::size_t{8} << 20};
};

// Before either kind of rollouts has played a game there is nothing to search
// from: the endgames spend nothing and stay running, so a caller goes on to
// the rollouts.
TEST(Endgames, NothingToSearchBeforeTheRolloutsPlay)
{
    Referee referee;
    referee.NewGame(22);
    Searches s(referee.table());
    ASSERT_TRUE(s.game.ok());
    EXPECT_EQ(s.endgames.Run(100000), Outcome::Running);
    EXPECT_EQ(s.endgames.positions(), 0u);
}

// A deal whose rollouts, given little, end a few cards short: the endgames
// search back from the end of their best game and find a win (the actions
// that led to the search's start, then the search's own), which the engine
// plays to the win. On a deal that locks up early they find nothing.
TEST(Endgames, WinFromTheLateTablesOfTheRolloutsBestGame)
{
    struct Case {
        int32_t deal;
        bool won;
    } cases[] = {{6, true}, {10, true}, {23, true}, {278, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("deal " + std::to_string(c.deal));
        Referee referee;
        referee.NewGame(c.deal);
        const Table start = referee.table();
        Searches s(start);
        ASSERT_TRUE(s.game.ok());

        Outcome outcome = Outcome::Running;
        int rounds = 0;
        for (const int most = c.won ? 400 : 40; rounds < most && outcome == Outcome::Running; ++rounds) {
            // The rollouts in small slices, so that their best games are
            // taken up while they are still short of the win.
            ASSERT_EQ(s.nested.Run(2000), Outcome::Running) << "the rollouts won alone";
            ASSERT_EQ(s.policy.Run(2000), Outcome::Running) << "the rollouts won alone";
            outcome = s.endgames.Run(20000);
        }
        if (!c.won) {
            EXPECT_EQ(outcome, Outcome::Running);
            EXPECT_LE(s.endgames.mostOnFoundations(), 10);
            continue;
        }
        ASSERT_EQ(outcome, Outcome::Won) << rounds << " rounds, most " << s.endgames.mostOnFoundations();
        EXPECT_GT(s.endgames.positions(), 0u);

        std::string problem;
        EXPECT_TRUE(referee.Play(ToActions(WithSafeMoves(s.game, s.safe, s.endgames.line())), problem) && referee.Won())
            << problem;
    }
}

}  // namespace
}  // namespace zyurven::solver
