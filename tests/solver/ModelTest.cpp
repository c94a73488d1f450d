// SPDX-License-Identifier: GPL-3.0-or-later
// The search's compact model against the engine: the same moves allowed, the
// same table after every action, through whole games of random play.
#include <gtest/gtest.h>

#include <random>

#include "Model.h"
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
    for (int slot = 0; slot < kSlotCount; ++slot)
        ASSERT_EQ(((pos.shoe[slot / 64] >> (slot % 64)) & 1u) != 0, table.shoe.slots[slot].present != 0)
            << "shoe slot " << slot << " after action " << step;
    EXPECT_EQ(pos.passesLeft, table.passesLeft);
}

class RandomPlay : public ::testing::TestWithParam<int32_t> {};

TEST_P(RandomPlay, ModelAllowsAndDoesWhatTheEngineDoes)
{
    const int32_t deal = GetParam();
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(deal);
    const std::optional<Game> game = Game::FromTable(table);
    ASSERT_TRUE(game);
    Position pos = game->start();
    std::mt19937 random(static_cast<uint32_t>(deal));
    int gatherings = 0;

    for (int step = 0; step < 1500; ++step) {
        ExpectSameTable(*game, pos, table, step);
        if (HasFailure())
            return;
        std::vector<Step> toFoundation, others;
        for (int from = 0; from < kModelPileCount; ++from)
            for (int to = 0; to < kModelPileCount; ++to) {
                const bool engine = CanPick(table, ToPileRef(from)) && CanMove(table, ToPileRef(from), ToPileRef(to));
                ASSERT_EQ(game->CanMove(pos, from, to), engine) << "move " << from << "->" << to << " at " << step;
                if (engine)
                    (ToPileRef(to).group == Foundations ? toFoundation : others).push_back(Step::Move(from, to));
            }
        if (game->StockClickHelps(pos))
            others.push_back(Step::Stock());
        if (toFoundation.empty() && others.empty())
            break;
        // Mostly foundation moves, so that games get far: outer piles empty
        // and fill again, the suits wrap round from the Ace to the King.
        const bool foundation = !toFoundation.empty() && (others.empty() || random() % 8 != 0);
        const std::vector<Step>& choice = foundation ? toFoundation : others;
        const Step step_ = choice[random() % choice.size()];
        if (step_.stock) {
            gatherings += table.shoe.HasCards() ? 0 : 1;
            game->ClickStock(pos);
            ClickStock(table, owner);
        } else {
            game->Move(pos, step_.from, step_.to);
            ApplyMove(table, ToPileRef(step_.from), ToPileRef(step_.to));
        }
    }
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_GT(gatherings, 0) << "the game should have reached a second pass";
}

INSTANTIATE_TEST_SUITE_P(Deals, RandomPlay, ::testing::Values(1, 2, 22, 39, 4711, 1000000, -5));

TEST(GameFromTable, RefusesCardsOffTheBoardAndGapsInPiles)
{
    RecordingOwner owner;
    Table table(owner);
    table.NewGame(1);
    ASSERT_TRUE(Game::FromTable(table));

    Put(table, {InnerPiles, 4}, 0, 0);  // no such place on the board
    EXPECT_FALSE(Game::FromTable(table));
    table.piles[InnerPiles][4].slots[0].present = 0;
    ASSERT_TRUE(Game::FromTable(table));

    table.piles[InnerPiles][0].slots[3].present = 0;  // a hole under the top
    EXPECT_FALSE(Game::FromTable(table));
}

TEST(GameModel, StockWithCardsButNoPassesLeftIsLost)
{
    RecordingOwner owner;
    Table table(owner);
    ClearTable(table);
    table.shoe.slots[0].present = 1;
    table.passesLeft = 0;
    const std::optional<Game> game = Game::FromTable(table);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->Dead(game->start()));
    EXPECT_FALSE(game->StockClickHelps(game->start()));
    EXPECT_FALSE(game->Won(game->start()));
}

}  // namespace
}  // namespace zyurven::solver
