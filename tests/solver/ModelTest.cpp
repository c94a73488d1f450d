// SPDX-License-Identifier: GPL-3.0-or-later
// The search's compact model against the engine, side by side through whole
// games of random play: the same legal actions, the same table after each.
#include <gtest/gtest.h>

#include <random>

#include "Model.h"
#include "core/LegalActions.h"
#include "core/Rules.h"
#include "support/RecordingOwner.h"

namespace zyurven::solver {
namespace {

using zyurven::testing::ClearTable;
using zyurven::testing::Put;
using zyurven::testing::RecordingOwner;

void ExpectSameTable(const Game& game, const Position& pos, const Table& table, int step)
{
    for (int pile = 0; pile < kModelPileCount; ++pile) {
        const PileRef ref = ToPileRef(pile);
        const CardCode top = game.Top(pos, pile);
        EXPECT_EQ(top == kNoCard ? kEmptyPlaceImage : int{top}, table.TopImageIndex(ref))
            << "pile " << ref.group << "," << ref.index << " after action " << step;
        EXPECT_EQ(game.Count(pos, pile), table.PileAt(ref).Count())
            << "pile " << ref.group << "," << ref.index << " after action " << step;
    }
    EXPECT_EQ(game.ShoeCount(pos), table.shoe.Count()) << "after action " << step;
    EXPECT_EQ(pos.passesLeft, std::max(table.passesLeft, 0)) << "after action " << step;
}

// The engine's list, with the moves onto empty foundations other than the
// first left out: the search offers a King to one of them only.
std::vector<LegalAction> EngineActions(const Table& table)
{
    LegalActionList list;
    ListLegalActions(table, list);
    int firstEmpty = -1;
    for (int f = 0; f < 4 && firstEmpty < 0; ++f)
        if (!table.HasCards({Foundations, f}))
            firstEmpty = f;
    std::vector<LegalAction> actions;
    for (int i = 0; i < list.count; ++i) {
        const LegalAction& a = list.actions[static_cast<std::size_t>(i)];
        if (!a.stock && a.target.group == Foundations && !table.HasCards(a.target) && a.target.index != firstEmpty)
            continue;
        actions.push_back(a);
    }
    return actions;
}

std::vector<LegalAction> ModelActions(const Game& game, const Position& pos)
{
    StepList steps;
    game.LegalSteps(pos, steps);
    std::vector<LegalAction> actions;
    for (int i = 0; i < steps.count; ++i) {
        const Step& s = steps.steps[static_cast<std::size_t>(i)];
        actions.push_back(s.stock ? LegalAction{true, PileRef::None(), PileRef::None()}
                                  : LegalAction{false, ToPileRef(s.from), ToPileRef(s.to)});
    }
    return actions;
}

class RandomPlay : public ::testing::TestWithParam<int32_t> {};

TEST_P(RandomPlay, ModelAllowsAndDoesWhatTheEngineDoes)
{
    const int32_t deal = GetParam();
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(deal);
    const Game game(table);
    ASSERT_TRUE(game.ok()) << TableProblemText(game.problem());
    Position pos = game.start();
    EXPECT_EQ(game.KeyOf(pos), game.KeyOf(Game(table).start()));
    std::mt19937 random(static_cast<uint32_t>(deal));
    int gatherings = 0, onFoundations = 0;

    for (int step = 0; step < 1500; ++step) {
        ExpectSameTable(game, pos, table, step);
        const std::vector<LegalAction> legal = EngineActions(table);
        ASSERT_EQ(ModelActions(game, pos), legal) << "at action " << step;
        // The table stays one the model can read, mid-pass too.
        if (step % 16 == 0) {
            const Game again(table);
            ASSERT_TRUE(again.ok()) << TableProblemText(again.problem());
        }
        if (HasFailure() || legal.empty())
            break;
        // Mostly foundation moves, so that games get far: outer piles empty
        // and fill again, the suits wrap round from the Ace to the King.
        std::vector<LegalAction> toFoundation, others;
        for (const LegalAction& a : legal)
            (!a.stock && a.target.group == Foundations ? toFoundation : others).push_back(a);
        const bool foundation = !toFoundation.empty() && (others.empty() || random() % 8 != 0);
        const std::vector<LegalAction>& choice = foundation ? toFoundation : others;
        const LegalAction action = choice[random() % choice.size()];
        if (action.stock) {
            gatherings += table.shoe.HasCards() ? 0 : 1;
            game.ClickStock(pos);
            ClickStock(table, owner);
        } else {
            game.Move(pos, ToModelPile(action.source), ToModelPile(action.target));
            ApplyMove(table, action.source, action.target);
        }
        onFoundations = game.OnFoundations(pos);
    }
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_GT(gatherings, 0) << "the game should have reached a second pass";
    EXPECT_GT(onFoundations, 30);
}

INSTANTIATE_TEST_SUITE_P(Deals, RandomPlay, ::testing::Values(1, 2, 22, 39, 4711, 1000000, -5));

TEST(GameFromTable, RefusesTablesPlayCannotProduce)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    ASSERT_TRUE(Game(table).ok());

    struct Case {
        const char* what;
        void (*spoil)(Table&);
        TableProblem problem;
    } cases[] = {
        {"a card off the board",
         [](Table& t) {
             t.MoveTop({InnerPiles, 0}, {InnerPiles, 4});
         },
         TableProblem::CardsOffBoard},
        {"a card in the spare group",
         [](Table& t) {
             t.MoveTop({InnerPiles, 0}, {SpareGroup, 0});
         },
         TableProblem::CardsOffBoard},
        {"a hole under the top", [](Table& t) { t.piles[InnerPiles][0].slots[3].present = 0; },
         TableProblem::GapInPile},
        {"a third copy",
         [](Table& t) {
             Put(t, {ReserveRow, 0}, 0, 0);
         },
         TableProblem::NotTwoDecks},
        {"a card gone",
         [](Table& t) {
             t.TakeTop({InnerPiles, 2}, false);
         },
         TableProblem::NotTwoDecks},
        {"a foundation out of order",
         [](Table& t) {
             t.MoveTop({InnerPiles, 0}, {Foundations, 1});
         },
         TableProblem::FoundationOutOfOrder},
        {"a shoe slot that is no card", [](Table& t) { t.shoe.slots[99].suit = 4; }, TableProblem::ShoeSlotNotACard},
        {"more passes than piles", [](Table& t) { t.passesLeft = 6; }, TableProblem::TooManyPasses},
    };
    for (const Case& c : cases) {
        // A table of its own for each case: a new game leaves the spare
        // group as it finds it.
        Table spoilt(owner);
        spoilt.NewGame(1);
        c.spoil(spoilt);
        const Game game(spoilt);
        EXPECT_FALSE(game.ok()) << c.what;
        EXPECT_EQ(game.problem(), c.problem) << c.what << ": " << TableProblemText(game.problem());
    }
}

// The searches' key takes the outer piles of two empty arms (inner pile
// empty, the outer pile's cards from the start gone) as one: exchanging what
// was laid on them gives the same key. Exchanging anything a rule can tell
// apart does not.
TEST(SearchKey, OuterPilesOfEmptyArmsAreInterchangeable)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    const Game game(table);
    ASSERT_TRUE(game.ok()) << TableProblemText(game.problem());

    // Arms 1, 2 and 3 emptied; outer piles 2 and 3 hold only cards laid on
    // in play (their tops are what the key keeps of them), outer pile 1 still
    // its card from the deal.
    Position pos = game.start();
    ASSERT_EQ(pos.built[1].base, 1);
    pos.inner[1] = pos.inner[2] = pos.inner[3] = 0;
    pos.built[2] = solver::Run{0, 3, MakeCard(1, 7)};
    pos.built[3] = solver::Run{0, 1, MakeCard(2, 0)};

    struct Case {
        const char* what;
        void (*change)(Position&);
        bool sameKey;
    } cases[] = {
        {"the two outer piles exchanged", [](Position& p) { std::swap(p.built[2], p.built[3]); }, true},
        {"one of them emptied in its place, the other moved",
         [](Position& p) {
             p.built[3] = p.built[2];
             p.built[2] = solver::Run{0, 0, kNoCard};
         },
         false},
        {"exchanged, but arm 3's inner pile holds a card",
         [](Position& p) {
             std::swap(p.built[2], p.built[3]);
             p.inner[3] = 1;
         },
         false},
        {"an outer pile with its card from the deal exchanged with one without",
         [](Position& p) { std::swap(p.built[1], p.built[2]); }, false},
        {"the storage pile exchanged with an outer pile of an empty arm",
         [](Position& p) { std::swap(p.built[kBuiltCount - 1], p.built[2]); }, false},
    };
    for (const Case& c : cases) {
        Position other = pos;
        c.change(other);
        EXPECT_NE(game.KeyOf(pos), game.KeyOf(other)) << c.what;
        EXPECT_EQ(game.SearchKey(pos) == game.SearchKey(other), c.sameKey) << c.what;
    }
}

TEST(GameFromTable, StockWithCardsButNoPassesLeftIsLost)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    table.passesLeft = -3;
    const Game game(table);
    ASSERT_TRUE(game.ok()) << TableProblemText(game.problem());
    EXPECT_TRUE(game.Dead(game.start()));
    EXPECT_FALSE(game.StockCanDeal(game.start()));
    EXPECT_FALSE(game.Won(game.start()));
}

}  // namespace
}  // namespace zyurven::solver
