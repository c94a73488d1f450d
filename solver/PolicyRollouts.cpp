// SPDX-License-Identifier: GPL-3.0-or-later
#include "PolicyRollouts.h"

#include <algorithm>
#include <cmath>

#include "SafeClosure.h"

namespace zyurven::solver {

namespace {

// A game that has not ended after this many actions is going round in
// circles (cards moved between the built piles).
constexpr int kMaxPlayoutActions = 1000;
// Nor one that has only moved cards between the built piles this many times
// in a row (as in Rollouts.cpp).
constexpr int kMaxShuffles = 24;
// How far one adaptation moves the weights.
constexpr double kStep = 1.0;
// The first policy: a foundation move much likelier than laying a card aside.
constexpr double kFoundationPrior = 3.0;
// Weights are logs of odds: a foundation move starts e^2.5, about 12 times likelier than a move
// onto a built pile, and a stock click, left at 0, a little less likely than that.
constexpr double kAsidePrior = 0.5;

}  // namespace

// Or-ing in 1 keeps the xorshift state from being zero, which it would never leave.
PolicyRollouts::PolicyRollouts(const Game& game, const SafeMoves& safe, uint64_t seed)
    : game_(game), safe_(safe), random_(seed | 1)
{
    start_.fill(0.0);
    for (int card = 0; card < kCardValues; ++card) {
        start_[static_cast<std::size_t>(card * kTargets)] = kFoundationPrior;
        for (int target = 1; target < kTargets; ++target)
            start_[static_cast<std::size_t>(card * kTargets + target)] = kAsidePrior;
    }
}

double PolicyRollouts::Uniform()
{
    // xorshift64*, the upper 53 bits.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    // Shifting out 11 bits leaves 53, and scaling by 2^-53 gives a value in [0, 1).
    return static_cast<double>((random_ * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
}

int PolicyRollouts::Code(const Position& pos, const Step& step) const
{
    // Stock-click codes follow all card codes: the clamped pass picks a block of kShoeEighths, and
    // the shoe size in eights picks the entry, with 56 cards or more sharing the last; 2 passes
    // left and 20 cards give base + 2*8 + 2.
    if (step.stock)
        return kCardValues * kTargets + std::clamp<int>(pos.passesLeft, 0, kReserveCount) * kShoeEighths +
            std::min(game_.ShoeCount(pos) / 8, kShoeEighths - 1);
    // Target 0 is a foundation and targets 1 and up the built piles; the card is the one on top of
    // the pile moved from.
    const int target = IsFoundation(step.to) ? 0 : 1 + step.to - kOuter0;
    return game_.Top(pos, step.from) * kTargets + target;
}

void PolicyRollouts::Playout(const Weights& weights, Played& played)
{
    Weights odds;
    // Exponentiates once per game, so each choice weighs the legal steps by a softmax of their
    // weights.
    for (std::size_t code = 0; code < odds.size(); ++code)
        odds[code] = std::exp(weights[code]);
    played.steps.clear();
    played.before.clear();
    Position pos = game_.start();
    scratch_.clear();
    PlaySafeMoves(game_, safe_, pos, scratch_);
    played.score = -1;
    int shuffles = 0;
    // A game also ends when dead or without legal steps; the safe moves after each step are played
    // but not recorded.
    for (int n = 0; n < kMaxPlayoutActions && shuffles < kMaxShuffles; ++n) {
        if (game_.Won(pos)) {
            played.score = kWon;
            return;
        }
        if (game_.Dead(pos))
            break;
        StepList legal;
        game_.LegalSteps(pos, legal);
        if (legal.count == 0)
            break;
        std::array<double, kMaxSteps> chance;
        double total = 0;
        for (int i = 0; i < legal.count; ++i) {
            chance[static_cast<std::size_t>(i)] =
                odds[static_cast<std::size_t>(Code(pos, legal.steps[static_cast<std::size_t>(i)]))];
            total += chance[static_cast<std::size_t>(i)];
        }
        double roll = Uniform() * total;
        int chosen = 0;
        // Subtracts chances until the roll reaches zero or below: chances 2, 1, 1 and roll 2.5
        // pick index 1; the bound picks the last step if rounding leaves the roll above zero.
        while (chosen + 1 < legal.count && (roll -= chance[static_cast<std::size_t>(chosen)]) > 0)
            ++chosen;
        const Step step = legal.steps[static_cast<std::size_t>(chosen)];
        shuffles = IsShuffle(step) ? shuffles + 1 : 0;
        played.steps.push_back(step);
        played.before.push_back(pos);
        game_.Apply(pos, step);
        scratch_.clear();
        PlaySafeMoves(game_, safe_, pos, scratch_);
        ++steps_;
    }
    played.score = game_.OnFoundations(pos);
    most_ = std::max(most_, played.score);
}

void PolicyRollouts::Adapt(Weights& weights, const Played& played) const
{
    // Probabilities use the weights from before this call, so earlier updates in the loop do not
    // change later ones.
    Weights old;
    for (std::size_t code = 0; code < old.size(); ++code)
        old[code] = std::exp(weights[code]);
    for (std::size_t i = 0; i < played.steps.size(); ++i) {
        const Position& pos = played.before[i];
        StepList legal;
        // The legal steps are found again from the recorded position and must match those in the
        // game for the codes to agree.
        game_.LegalSteps(pos, legal);
        std::array<double, kMaxSteps> odds;
        double total = 0;
        for (int k = 0; k < legal.count; ++k) {
            odds[static_cast<std::size_t>(k)] =
                old[static_cast<std::size_t>(Code(pos, legal.steps[static_cast<std::size_t>(k)]))];
            total += odds[static_cast<std::size_t>(k)];
        }
        // Up kStep for the chosen code, down kStep times probability for each legal step, so a
        // code shared by several steps falls once per step.
        weights[static_cast<std::size_t>(Code(pos, played.steps[i]))] += kStep;
        for (int k = 0; k < legal.count; ++k)
            weights[static_cast<std::size_t>(Code(pos, legal.steps[static_cast<std::size_t>(k)]))] -= kStep *
                odds[static_cast<std::size_t>(k)] / total;
    }
}

// weights is a copy, so this level's adaptation is lost on return; only best comes back.
void PolicyRollouts::LevelOne(Weights weights, Played& best)
{
    best.score = -1;
    for (int i = 0; i < kIterations; ++i) {
        Playout(weights, scratchPlayed_);
        // Ties replace the best, so a later game of equal score becomes the one adapted to.
        if (scratchPlayed_.score >= best.score)
            best = scratchPlayed_;
        if (best.score == kWon)
            return;
        Adapt(weights, best);
    }
}

Outcome PolicyRollouts::Run(uint64_t steps)
{
    // The budget is checked only between level-one searches, so a call can run past it by up to
    // kIterations games.
    const uint64_t stopAt = steps_ + steps;
    Played found;
    while (state_ == Outcome::Running && steps_ < stopAt) {
        // A new top-level search when the last one is through.
        if (topIteration_ == kIterations) {
            top_ = start_;
            topBest_ = Played{};
            topIteration_ = 0;
        }
        LevelOne(top_, found);
        if (found.score == kWon) {
            line_ = found.steps;
            state_ = Outcome::Won;
            break;
        }
        if (found.score >= topBest_.score)
            topBest_ = found;
        // Ties count too, so bestGames_ includes games that only matched the best score.
        if (found.score >= best_.score) {
            best_ = found;
            ++bestGames_;
        }
        Adapt(top_, topBest_);
        ++topIteration_;
    }
    return state_;
}

}  // namespace zyurven::solver
