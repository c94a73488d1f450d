// The exhaustive search: depth first over the positions a table can reach,
// each position met once (PositionSet), safe moves played without branching
// (SafeMoves). It stops at the first win; when it runs out of positions it has
// proved the table lost. It can be paused when its budget runs out and
// resumed with more.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "Model.h"
#include "Outcome.h"
#include "PositionSet.h"
#include "SafeMoves.h"

namespace zyurven::solver {

class Clock;

class DepthFirst {
public:
    DepthFirst(const Game& game, const SafeMoves& safe, PositionSet& seen);
    // From `root`, a position play reaches from the game's start, in place of
    // the start: its line then starts there.
    DepthFirst(const Game& game, const SafeMoves& safe, PositionSet& seen, const Position& root);

    // Searches until a win, the end, or `nodes` more positions; MemoryFull
    // when its memory for positions is full.
    Outcome Run(uint64_t nodes);

    // The actions chosen to the win, without the safe moves between them.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return nodes_; }
    int mostOnFoundations() const { return most_; }

private:
    struct Frame {
        Position pos;
        StepList moves;
        int next = 0;
        std::size_t autoBegin = 0;  // where its safe moves start in auto_
        Step via;                   // the step from the frame below
    };

    void Push(const Position& pos, Step via, std::size_t autoBegin);
    void Order(const Position& pos, StepList& moves) const;
    void TakeLine(const Step* last);

    const Game& game_;
    const SafeMoves& safe_;
    PositionSet& seen_;
    Position root_;
    std::vector<Frame> stack_;
    std::vector<Step> auto_;
    std::vector<Step> line_;
    Outcome state_ = Outcome::Running;
    uint64_t nodes_ = 0;
    int most_ = 0;
    bool started_ = false;
};

}  // namespace zyurven::solver
