// Nested rollout policy adaptation, for finding wins: games played out by a
// policy that weighs each action by the card it moves and where to (and the
// stock click by the pass and what is left in the shoe), the weights learnt
// from the best game so far, two levels deep. It proves nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Model.h"
#include "Outcome.h"
#include "SafeMoves.h"

namespace zyurven::solver {

class PolicyRollouts {
public:
    PolicyRollouts(const Game& game, const SafeMoves& safe, uint64_t seed);

    // Goes on for about `steps` more actions played in rollouts.
    Outcome Run(uint64_t steps);

    // The actions chosen to the win, without the safe moves between them.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return steps_; }
    int mostOnFoundations() const { return most_; }

    // The game that put the most cards on the foundations so far: its
    // chosen actions (without the safe moves between them) and the position
    // before each; `games` counts how often a new one took its place.
    struct Played {
        std::vector<Step> steps;
        std::vector<Position> before;  // the position each step was taken in
        int score = -1;
    };
    const Played& bestGame() const { return best_; }
    uint64_t bestGames() const { return bestGames_; }

    // What an action is to the policy: the card and the pile it goes to, or
    // the stock click by the pass and how many cards (in eights) the shoe
    // still holds.
    static constexpr int kTargets = kBuiltCount + 1;
    static constexpr int kShoeEighths = 8;
    static constexpr int kCodes = kCardValues * kTargets + (kReserveCount + 1) * kShoeEighths;
    using Weights = std::array<double, kCodes>;

private:
    int Code(const Position& pos, const Step& step) const;
    // One game by the policy; its score is the cards on the foundations, or
    // kWon.
    void Playout(const Weights& weights, Played& game);
    // Makes the game's actions likelier, the others in its positions less.
    void Adapt(Weights& weights, const Played& game) const;
    // One search of the level below the top: kIterations games, adapting
    // the policy to the best.
    void LevelOne(Weights weights, Played& best);
    double Uniform();

    static constexpr int kWon = 1000;
    static constexpr int kIterations = 30;

    const Game& game_;
    const SafeMoves& safe_;
    uint64_t random_;
    Weights start_{};
    // The top level: its policy, its best game, how many of its iterations
    // are done.
    Weights top_{};
    Played topBest_;
    int topIteration_ = kIterations;
    Played scratchPlayed_;
    Played best_;
    uint64_t bestGames_ = 0;
    std::vector<Step> scratch_;
    std::vector<Step> line_;
    uint64_t steps_ = 0;
    int most_ = 0;
    Outcome state_ = Outcome::Running;
};

}  // namespace zyurven::solver
