// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rollouts.h"

#include <algorithm>

#include "SafeClosure.h"

namespace zyurven::solver {

namespace {

// A rollout that has not ended after this many actions is going round in
// circles (cards moved between the built piles).
constexpr int kMaxRolloutActions = 1000;
// Nor one that has only moved cards between the built piles this many times
// in a row: with nothing dealt, played up or laid aside from the inner piles
// or the reserve row in between, it is shuffling the same cards back and
// forth (mostly after the last pass, where it would go on to the limit above).
constexpr int kMaxShuffles = 24;

}  // namespace

NestedRollouts::NestedRollouts(const Game& game, const SafeMoves& safe, uint64_t seed)
    : game_(game), safe_(safe), random_(seed | 1)
{
}

uint64_t NestedRollouts::Random()
{
    // xorshift64*
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    return random_ * 0x2545F4914F6CDD1DULL;
}

Step NestedRollouts::Policy(const StepList& legal)
{
    // Indexes into `legal` by kind.
    std::array<uint8_t, kMaxSteps> foundation, aside, reserveAside;
    int foundations = 0, asides = 0, reserveAsides = 0;
    bool stock = false;
    for (int i = 0; i < legal.count; ++i) {
        const Step& step = legal.steps[static_cast<std::size_t>(i)];
        const auto index = static_cast<uint8_t>(i);
        if (step.stock)
            stock = true;
        else if (IsFoundation(step.to))
            foundation[static_cast<std::size_t>(foundations++)] = index;
        else if (IsReserve(step.from))
            reserveAside[static_cast<std::size_t>(reserveAsides++)] = index;
        else if (IsInner(step.from))
            aside[static_cast<std::size_t>(asides++)] = index;
    }
    auto pick = [this, &legal](const std::array<uint8_t, kMaxSteps>& kind, int count) {
        return legal.steps[kind[Random() % static_cast<uint64_t>(count)]];
    };
    // Mostly a foundation move if there is one, else a card laid aside (from
    // the reserve row rather than from an inner pile: the next row covers
    // it), else the stock; now and then not (these shares won the most deals
    // of those tried).
    const uint64_t roll = Random() % 100;
    if (foundations > 0 && roll < 90)
        return pick(foundation, foundations);
    if (asides + reserveAsides > 0 && roll < 85) {
        if (reserveAsides > 0 && (asides == 0 || Random() % 100 < 65))
            return pick(reserveAside, reserveAsides);
        return pick(aside, asides);
    }
    if (stock)
        return Step::Stock();
    return legal.steps[Random() % static_cast<uint64_t>(legal.count)];
}

int NestedRollouts::Rollout(Position pos, std::vector<Step>& actions)
{
    int shuffles = 0;
    for (int n = 0; n < kMaxRolloutActions && shuffles < kMaxShuffles; ++n) {
        if (game_.Won(pos))
            return kWon;
        if (game_.Dead(pos))
            break;
        StepList legal;
        game_.LegalSteps(pos, legal);
        if (legal.count == 0)
            break;
        const Step step = Policy(legal);
        shuffles = IsShuffle(step) ? shuffles + 1 : 0;
        actions.push_back(step);
        game_.Apply(pos, step);
        scratch_.clear();
        PlaySafeMoves(game_, safe_, pos, scratch_);
        ++steps_;
    }
    const int on = game_.OnFoundations(pos);
    most_ = std::max(most_, on);
    return on;
}

void NestedRollouts::StartWalk()
{
    walk_ = game_.start();
    scratch_.clear();
    PlaySafeMoves(game_, safe_, walk_, scratch_);
    walked_.clear();
    best_.clear();
    bestScore_ = -1;
    along_ = 0;
    walking_ = true;
}

void NestedRollouts::EndWalk()
{
    walking_ = false;
    if (const int score = game_.OnFoundations(walk_); score >= bestWalkScore_) {
        bestWalkScore_ = score;
        bestWalk_ = walked_;
        ++bestWalks_;
    }
}

Outcome NestedRollouts::Run(uint64_t steps)
{
    const uint64_t stopAt = steps_ + steps;
    while (state_ == Outcome::Running && steps_ < stopAt) {
        if (!walking_)
            StartWalk();
        if (game_.Won(walk_)) {
            line_ = walked_;
            return state_ = Outcome::Won;
        }
        StepList legal;
        if (!game_.Dead(walk_))
            game_.LegalSteps(walk_, legal);
        if (legal.count == 0) {
            EndWalk();
            continue;
        }
        // Every action, each followed by a rollout; the best line seen so far
        // leads on.
        for (int i = 0; i < legal.count; ++i) {
            const Step step = legal.steps[static_cast<std::size_t>(i)];
            Position child = walk_;
            game_.Apply(child, step);
            scratch_.clear();
            PlaySafeMoves(game_, safe_, child, scratch_);
            tail_.assign(1, step);
            const int score = Rollout(child, tail_);
            if (score == kWon) {
                line_ = walked_;
                line_.insert(line_.end(), tail_.begin(), tail_.end());
                return state_ = Outcome::Won;
            }
            if (score > bestScore_) {
                bestScore_ = score;
                best_.swap(tail_);
                along_ = 0;
            }
        }
        const Step next = best_[along_++];
        walked_.push_back(next);
        game_.Apply(walk_, next);
        scratch_.clear();
        PlaySafeMoves(game_, safe_, walk_, scratch_);
        if (along_ == best_.size())
            EndWalk();
    }
    return state_;
}

}  // namespace zyurven::solver
