// Endgames: short exhaustive searches from the late positions of the best
// games the rollouts have played (both kinds), for finding wins. A rollout that
// ends with most of the cards on the foundations has usually gone wrong only
// in its last few dozen actions, where a search that tries everything is
// cheap: few cards are left, and the stock holds few passes. From each of
// some positions along the game, further and further back from its end, a
// depth-first search (Search.h) runs for a fixed number of positions; a win
// it finds, after the actions that led there, is a win of the table. It
// proves nothing: a search that finds no win from one position of a game
// says nothing of the others.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Model.h"
#include "Outcome.h"
#include "PolicyRollouts.h"
#include "PositionSet.h"
#include "Rollouts.h"
#include "SafeMoves.h"
#include "Search.h"

namespace zyurven::solver {

class Endgames {
public:
    Endgames(const Game& game, const SafeMoves& safe, const NestedRollouts& nested, const PolicyRollouts& policy,
             std::size_t memoryBytes);

    // Goes on for up to `nodes` more positions. Running with no positions
    // spent: nothing left to search until the rollouts play a better game.
    Outcome Run(uint64_t nodes);

    // The actions chosen to the win, without the safe moves between them.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return nodes_; }
    int mostOnFoundations() const { return most_; }

private:
    // A new best game of either kind of rollouts, if there is one: taken up
    // with the positions along it.
    bool TakeNewGame();
    // Starts the search from the next position back along the game; false
    // when there is none left.
    bool NextStart();

    const Game& game_;
    const SafeMoves& safe_;
    const NestedRollouts& nested_;
    const PolicyRollouts& policy_;
    PositionSet seen_;
    // The best games taken up so far, by their numbers in each kind.
    uint64_t nestedNumber_ = 0;
    uint64_t policyNumber_ = 0;
    // The game searched from, and which of its positions: the start's place
    // in it, how many actions back from its end.
    std::vector<Step> steps_;
    std::vector<Position> before_;
    std::size_t start_ = 0;
    std::size_t back_ = 0;
    std::unique_ptr<DepthFirst> search_;
    uint64_t searched_ = 0;  // positions of the present search
    std::vector<Step> line_;
    uint64_t nodes_ = 0;
    int most_ = 0;
    Outcome state_ = Outcome::Running;
};

}  // namespace zyurven::solver
