// Nested rollouts, for finding wins: games played to their end by a quick
// randomised policy (foundation moves first, then cards laid aside onto the
// built piles, then the stock), and above them a walk that at each step tries
// every action followed by such a game and goes on along the best line seen
// so far (nested Monte Carlo search, level one). It proves nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "Model.h"
#include "Outcome.h"
#include "SafeMoves.h"

namespace zyurven::solver {

class NestedRollouts {
public:
    NestedRollouts(const Game& game, const SafeMoves& safe, uint64_t seed);

    // Goes on for about `steps` more actions played in rollouts.
    Outcome Run(uint64_t steps);

    // The actions chosen to the win, without the safe moves between them.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return steps_; }
    int mostOnFoundations() const { return most_; }

    // The walk that ended with the most cards on the foundations so far
    // (or as many as the best before it): its actions, without the safe
    // moves between them, and its score; `bestWalks` counts how often a new
    // one took its place.
    const std::vector<Step>& bestWalk() const { return bestWalk_; }
    int bestWalkScore() const { return bestWalkScore_; }
    uint64_t bestWalks() const { return bestWalks_; }

private:
    // Plays the policy from `pos` to the end, appending its actions; the
    // result is the cards on the foundations, or kWon.
    int Rollout(Position pos, std::vector<Step>& actions);
    Step Policy(const StepList& legal);
    uint64_t Random();
    void StartWalk();
    // The walk is at its end: kept if it is the best so far.
    void EndWalk();

    static constexpr int kWon = 1000;

    const Game& game_;
    const SafeMoves& safe_;
    uint64_t random_;
    // The level-one walk: where it is, how it got there, the best line from
    // its start found so far and how far along it the walk is.
    Position walk_;
    std::vector<Step> walked_;
    std::vector<Step> best_;
    int bestScore_ = -1;
    std::size_t along_ = 0;
    bool walking_ = false;
    std::vector<Step> scratch_, tail_;
    std::vector<Step> bestWalk_;
    int bestWalkScore_ = -1;
    uint64_t bestWalks_ = 0;
    std::vector<Step> line_;
    uint64_t steps_ = 0;
    int most_ = 0;
    Outcome state_ = Outcome::Running;
};

}  // namespace zyurven::solver
