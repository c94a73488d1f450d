// SPDX-License-Identifier: GPL-3.0-or-later
#include "Referee.h"

namespace zyurven::solver {

// The controller gets the referee itself as its view, so every message the engine would show
// during play lands in messages_ instead.
Referee::Referee() : controller_(std::make_unique<PlayController>(*this)) {}

void Referee::ShowGameMessage(std::string_view text, std::optional<std::string_view>, MessageIcon)
{
    messages_.emplace_back(text);
}

void Referee::Load(const Table& table)
{
    // Only piles, pile counts, shoe, passes left and deal number are copied into the controller's
    // table; nothing else of `table` is taken over.
    controller_->Load([&table](Table& into) {
        into.piles = table.piles;
        into.pileCounts = table.pileCounts;
        into.shoe = table.shoe;
        into.passesLeft = table.passesLeft;
        into.dealNumber = table.dealNumber;
    });
}

bool Referee::Play(const LegalAction& action, std::string& problem)
{
    // Cleared before each action, so any message found afterwards belongs to this action alone.
    messages_.clear();
    if (Won()) {
        problem = "the game is already won";
        return false;
    }
    // A stock action is one click whose outcome is not checked; a move is two clicks, the source
    // having to answer Picked and then the target Moved, and the || skips the target click once
    // the pick fails.
    if (action.stock) {
        controller_->Click(BoardHit::OnStock());
    } else if (controller_->Click(BoardHit::OnPile(action.source)) != ClickOutcome::Picked ||
               controller_->Click(BoardHit::OnPile(action.target)) != ClickOutcome::Moved) {
        problem = "the move is refused";
        return false;
    }
    // Any message fails the action, even one raised by an accepted click.
    if (!messages_.empty()) {
        problem = "message \"" + messages_.front() + "\"";
        return false;
    }
    return true;
}

bool Referee::Play(const std::vector<LegalAction>& line, std::string& problem)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!Play(line[i], problem)) {
            // Actions are numbered from one: a refusal at line[2] reads "action 3: the move is
            // refused".
            problem.insert(0, "action " + std::to_string(i + 1) + ": ");
            return false;
        }
    }
    return true;
}

}  // namespace zyurven::solver
