// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "assist/ActionLog.h"
#include "core/LegalActions.h"
#include "core/PlayController.h"
#include "persist/SavedGame.h"

namespace zyurven {
namespace {

class Listener final : public MessageOnlyView {
public:
    void ShowGameMessage(std::string_view, std::optional<std::string_view>, MessageIcon) override {}
};

using SavedBytes = std::array<uint8_t, kSavedGameSize>;

SavedBytes Saved(const Table& table)
{
    SavedBytes bytes{};
    EncodeSavedGame(table, bytes);
    return bytes;
}

// Plays one random legal action through the controller's clicks, as the
// window does, and records it.
void PlayRandomAction(PlayController& game, ActionLog& log, std::mt19937& random)
{
    LegalActionList legal;
    ListLegalActions(game.table(), legal);
    if (legal.count == 0) {
        game.Click(BoardHit::OnStock());  // refused or a message: still an action
    } else {
        const LegalAction& action = legal.actions[random() % static_cast<unsigned>(legal.count)];
        if (action.stock) {
            game.Click(BoardHit::OnStock());
        } else {
            game.Click(BoardHit::OnPile(action.source));
            game.Click(BoardHit::OnPile(action.target));
        }
    }
    log.Record(game.table());
}

// After N random actions (moves, stock clicks through the gatherings and the
// last pass), N undos give the deal byte for byte as a saved game holds it,
// and N redos the end again; each step holds far less than a table.
TEST(ActionLog, UndoesEveryActionBackToTheDealAndRedoesThemAll)
{
    for (const int deal : {22, 256, 354, 1000}) {
        Listener view;
        PlayController game(view);
        game.NewGame(deal);
        ActionLog log;
        log.Start(game.table());
        const SavedBytes atDeal = Saved(game.table());
        std::mt19937 random(static_cast<uint32_t>(deal));
        std::vector<SavedBytes> after;
        after.push_back(atDeal);
        for (int i = 0; i < 400; ++i) {
            PlayRandomAction(game, log, random);
            if (Saved(game.table()) != after.back())
                after.push_back(Saved(game.table()));
        }
        ASSERT_EQ(log.Steps() + 1, after.size()) << deal;
        EXPECT_GT(log.Steps(), 50U) << deal;
        EXPECT_LT(log.HeldBytes(), log.Steps() * 4096) << deal;
        const SavedBytes atEnd = Saved(game.table());
        for (std::size_t step = after.size() - 1; step > 0; --step) {
            bool undone = false;
            game.Rewrite([&](Table& table) { undone = log.Undo(table); });
            ASSERT_TRUE(undone);
            ASSERT_EQ(Saved(game.table()), after[step - 1]) << deal << " step " << step;
        }
        EXPECT_FALSE(log.CanUndo());
        EXPECT_EQ(Saved(game.table()), atDeal);
        Table& table = game.tableToArrange();
        while (log.Redo(table)) {
        }
        EXPECT_EQ(Saved(game.table()), atEnd) << deal;
    }
}

TEST(ActionLog, AnActionAfterUndoForgetsTheStepsUndone)
{
    Listener view;
    PlayController game(view);
    game.NewGame(22);
    ActionLog log;
    log.Start(game.table());
    game.Click(BoardHit::OnStock());
    log.Record(game.table());
    game.Click(BoardHit::OnStock());
    log.Record(game.table());
    // A pick alone changes nothing: no step.
    game.Click(BoardHit::OnPile({OuterPiles, 0}));
    game.Click(BoardHit::OnPile({OuterPiles, 0}));
    log.Record(game.table());
    EXPECT_EQ(log.Steps(), 2U);
    ASSERT_TRUE(log.Undo(game.tableToArrange()));
    EXPECT_TRUE(log.CanRedo());
    game.Click(BoardHit::OnStock());
    log.Record(game.table());
    EXPECT_FALSE(log.CanRedo());
    EXPECT_EQ(log.Steps(), 2U);
    ASSERT_TRUE(log.Undo(game.tableToArrange()));
    ASSERT_TRUE(log.Undo(game.tableToArrange()));
    EXPECT_FALSE(log.Undo(game.tableToArrange()));
}

}  // namespace
}  // namespace zyurven
