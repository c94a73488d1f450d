// SPDX-License-Identifier: GPL-3.0-or-later
#include "Endgames.h"

#include <algorithm>

#include "SafeClosure.h"

namespace zyurven::solver {

namespace {

// The first start lies this many actions back from the end of the game, and
// each next one twice as far back, down to the game's first position.
constexpr std::size_t kFirstBack = 12;
// Positions each search from one start may spend.
constexpr uint64_t kPerStart = 25000;

}  // namespace

Endgames::Endgames(const Game& game, const SafeMoves& safe, const NestedRollouts& nested, const PolicyRollouts& policy,
                   std::size_t memoryBytes)
    : game_(game), safe_(safe), nested_(nested), policy_(policy), seen_(memoryBytes)
{
}

bool Endgames::TakeNewGame()
{
    const bool nestedNew = nested_.bestWalks() != nestedNumber_;
    const bool policyNew = policy_.bestGames() != policyNumber_;
    if (!nestedNew && !policyNew)
        return false;
    // Of two new games, the one with more cards on the foundations first.
    if (nestedNew && (!policyNew || nested_.bestWalkScore() >= policy_.bestGame().score)) {
        nestedNumber_ = nested_.bestWalks();
        steps_ = nested_.bestWalk();
    } else {
        policyNumber_ = policy_.bestGames();
        steps_ = policy_.bestGame().steps;
    }
    // The position before each action, the safe moves played after each.
    before_.clear();
    Position pos = game_.start();
    std::vector<Step> played;
    PlaySafeMoves(game_, safe_, pos, played);
    for (const Step& step : steps_) {
        before_.push_back(pos);
        game_.Apply(pos, step);
        PlaySafeMoves(game_, safe_, pos, played);
    }
    back_ = 0;
    return true;
}

bool Endgames::NextStart()
{
    if (!TakeNewGame() && (back_ == 0 || back_ >= before_.size()))
        return false;  // every start of this game searched
    if (before_.empty())
        return false;
    back_ = back_ == 0 ? kFirstBack : back_ * 2;
    back_ = std::min(back_, before_.size());
    start_ = before_.size() - back_;
    seen_.Clear();
    search_ = std::make_unique<DepthFirst>(game_, safe_, seen_, before_[start_]);
    searched_ = 0;
    return true;
}

Outcome Endgames::Run(uint64_t nodes)
{
    const uint64_t stopAt = nodes_ + nodes;
    while (state_ == Outcome::Running && nodes_ < stopAt) {
        // The present search is through, or the rollouts played a better
        // game: the next start.
        const bool through = !search_ || searched_ >= kPerStart || nested_.bestWalks() != nestedNumber_ ||
            policy_.bestGames() != policyNumber_;
        if (through && !NextStart())
            break;
        const uint64_t before = search_->positions();
        const Outcome outcome = search_->Run(std::min(kPerStart - searched_, stopAt - nodes_));
        const uint64_t spent = search_->positions() - before;
        searched_ += spent;
        nodes_ += spent;
        most_ = std::max(most_, search_->mostOnFoundations());
        if (outcome == Outcome::Won) {
            line_.assign(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(start_));
            line_.insert(line_.end(), search_->line().begin(), search_->line().end());
            state_ = Outcome::Won;
        } else if (outcome != Outcome::Running) {
            searched_ = kPerStart;  // no win from there within reach: the next start
        }
    }
    return state_;
}

}  // namespace zyurven::solver
