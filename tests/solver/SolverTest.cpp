// SPDX-License-Identifier: GPL-3.0-or-later
// The search on small tables built by hand, where the shortest line is known,
// and on one whole deal, whose line must win when zyurven-tool plays it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "PlayScript.h"
#include "PlaySession.h"
#include "Referee.h"
#include "Script.h"
#include "Solver.h"
#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven::solver {
namespace {

using zyurven::testing::ClearTable;
using zyurven::testing::Put;

constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;

// The first `count` cards a foundation takes of one suit: King down to Ace, twice.
void FillFoundation(Table& table, int foundation, int suit, int count)
{
    for (int i = 0; i < count; ++i)
        Put(table, {Foundations, foundation}, suit, kKing - i % kRankCount);
}

// Every card on the foundations but the last few clubs: foundation 0 shows
// the Three of clubs, or the Four with `clubs` = 23.
void NearlyWon(Table& table, int clubs = 24)
{
    ClearTable(table);
    FillFoundation(table, 0, kClubs, clubs);
    FillFoundation(table, 1, kDiamonds, 26);
    FillFoundation(table, 2, kHearts, 26);
    FillFoundation(table, 3, kSpades, 26);
    table.passesLeft = 3;
}

struct Case {
    const char* name;
    std::function<void(Table&)> setUp;
    int shortest;  // actions; 0: the table cannot be won
};

const Case kCases[] = {
    {"two moves",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {InnerPiles, 0}, kClubs, 1);
         Put(t, {ReserveRow, 2}, kClubs, kAce);
     },
     2},
    {"an Ace on top of the Two is laid aside first",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {InnerPiles, 0}, kClubs, 1);
         Put(t, {InnerPiles, 0}, kClubs, kAce);
     },
     3},
    {"the last card comes from the stock",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {ReserveRow, 0}, kClubs, kAce);
         t.shoe.slots[1].present = 1;  // the Two of clubs, slot 1 of the ordered shoe
         t.passesLeft = 1;
     },
     3},
    {"the reserve row goes back into the stock to come out in order",
     [](Table& t) {
         NearlyWon(t, 23);
         Put(t, {ReserveRow, 0}, kClubs, 2);
         Put(t, {ReserveRow, 0}, kClubs, kAce);
         Put(t, {ReserveRow, 0}, kClubs, 1);
         t.passesLeft = 2;
     },
     6},
    {"a Five of spades with nowhere to go",
     [](Table& t) {
         ClearTable(t);
         FillFoundation(t, 3, kSpades, 26);
         Put(t, {OuterPiles, 0}, kSpades, 4);
         t.passesLeft = 5;
     },
     0},
};

class SmallTables : public ::testing::TestWithParam<Case> {};

TEST_P(SmallTables, BothSearchesFindTheShortestLineAndTheEngineAgrees)
{
    const Case& c = GetParam();
    Limits limits;
    limits.maxNodes = 100000;
    limits.tableBits = 16;
    for (const bool depthFirst : {true, false}) {
        SCOPED_TRACE(depthFirst ? "depth first" : "beam");
        Referee referee;
        c.setUp(referee.table());
        const std::optional<Game> game = Game::FromTable(referee.table());
        ASSERT_TRUE(game);
        limits.depthFirst = depthFirst;
        const Result result = Solve(*game, limits);
        EXPECT_EQ(result.won, c.shortest > 0);
        if (depthFirst) {
            EXPECT_TRUE(result.complete) << "a small table is searched to the end";
        }
        if (!result.won)
            continue;
        EXPECT_EQ(static_cast<int>(result.line.size()), c.shortest);
        std::string problem;
        EXPECT_TRUE(referee.Play(result.line, problem)) << problem;
        EXPECT_TRUE(referee.Won());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallTables, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

TEST(SmallTables, LineIsWrittenWithTheBoardsPileNumbers)
{
    Referee referee;
    kCases[0].setUp(referee.table());
    const Result result = Solve(*Game::FromTable(referee.table()), Limits{});
    ASSERT_EQ(result.line.size(), 2u);
    EXPECT_EQ(FormatStep(result.line[0]), "move 0,0 1,0");
    EXPECT_EQ(FormatStep(result.line[1]), "move 4,2 1,0");
    EXPECT_EQ(FormatStep(Step::Stock()), "stock");
    EXPECT_EQ(FormatStep(Step::Move(kStorage, kFoundation0 + 3)), "move 3,0 1,3");
    EXPECT_EQ(FormatStep(Step::Move(kOuter0 + 2, kOuter0 + 1)), "move 2,2 2,1");
}

TEST(Shorten, CardLaidAsideGoesStraightToItsFoundation)
{
    Referee referee;
    kCases[0].setUp(referee.table());
    const Game game = *Game::FromTable(referee.table());
    const std::vector<Step> roundabout = {Step::Move(kReserve0 + 2, kStorage), Step::Move(kInner0, kFoundation0),
                                          Step::Move(kStorage, kFoundation0)};
    ASSERT_EQ(WinningLength(game, roundabout), 3u);
    EXPECT_EQ(Shorten(game, roundabout),
              (std::vector<Step>{Step::Move(kInner0, kFoundation0), Step::Move(kReserve0 + 2, kFoundation0)}));
    EXPECT_EQ(WinningLength(game, {Step::Move(kReserve0 + 2, kFoundation0)}), 0u) << "refused: the Two first";
}

// Deal 10 falls to the depth-first search at its first try; the script it
// writes must win in zyurven-tool, the win shown at the click after it.
TEST(WholeDeal, ScriptOfAFoundLineWinsInThePlayTool)
{
    Referee referee;
    referee.NewGame(10);
    const std::optional<Game> game = Game::FromTable(referee.table());
    ASSERT_TRUE(game);
    Limits limits;
    limits.depthFirst = true;
    limits.improve = false;
    limits.maxNodes = 200000;
    limits.tableBits = 18;
    const Result result = Solve(*game, limits);
    ASSERT_TRUE(result.won);

    std::ostringstream script;
    WriteScript(script, *game, 10, result.line);
    const tool::ParseResult parsed = tool::ParseScript(script.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), result.line.size() + 1);
    EXPECT_EQ(parsed.actions[0].kind, tool::Action::Kind::NewGame);
    EXPECT_EQ(parsed.actions[0].dealNumber, 10);

    std::ostringstream messages;
    tool::PlaySession session(messages);
    session.Run(parsed.actions);
    EXPECT_EQ(messages.str(), "");
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(session.table().PileAt({Foundations, f}).Count(), 26);
    session.ClickStockPlace();
    EXPECT_EQ(messages.str(), std::string("message: ") + texts::kGameOverCaption + ": " + texts::kGameWon + "\n");
}

}  // namespace
}  // namespace zyurven::solver
