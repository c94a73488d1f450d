// The beam search, for finding wins: all actions one level at a time,
// keeping at each level the `width` positions that score best and that no
// earlier level kept. It proves nothing unless it never had to leave a
// position out: then it has been through every position and found no win.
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

class BeamSearch {
public:
    BeamSearch(const Game& game, const SafeMoves& safe, int width, std::size_t maxBytes);

    // Goes on for at most `nodes` more positions expanded. GaveUp: the beam
    // ran dry without a win, having left positions out. MemoryFull: its
    // memory for positions is full.
    Outcome Run(uint64_t nodes);

    // The actions chosen to the win, without the safe moves between them.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return nodes_; }
    int mostOnFoundations() const { return most_; }
    int width() const { return width_; }

private:
    struct Link {
        uint32_t parent;
        Step step;
    };
    struct Child {
        int score;
        uint32_t parent;
        Step step;
        Position pos;
        Key key;
    };

    void NextLevel();
    void TakeLine(uint32_t parent, Step last);

    const Game& game_;
    const SafeMoves& safe_;
    const int width_;
    PositionSet seen_;
    std::vector<std::vector<Link>> levels_;  // how each kept position was reached
    std::vector<Position> beam_;
    std::vector<Child> children_;
    std::vector<Step> scratch_;
    std::size_t at_ = 0;  // the next position of the beam to expand
    bool cut_ = false;    // some child was left out
    std::vector<Step> line_;
    Outcome state_ = Outcome::Running;
    uint64_t nodes_ = 0;
    int most_ = 0;
};

}  // namespace zyurven::solver
