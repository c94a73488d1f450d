// The search for a winning line, in one of two ways:
// - a beam search: all actions one level at a time, keeping at each level the
//   positions with the most cards on the foundations (and the fewest cards on
//   top of the ones they need next); every position kept has taken the same
//   number of actions, so the first win found is a short line;
// - a depth-first search over the same actions, foundation moves first, with
//   a table of positions already seen (and at which depth) and, once a win is
//   found, a bound that only lets shorter lines through.
// Both skip moves that lead nowhere: a King offered to a second empty
// foundation, a card moved straight back, stock clicks that deal nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Model.h"

namespace zyurven::solver {

struct Limits {
    uint64_t maxNodes = 5'000'000;
    double maxSeconds = 120.0;
    // Keep searching for shorter lines after the first win, until a limit.
    bool improve = true;
    // The seen-positions table holds 2^tableBits entries of 8 bytes.
    int tableBits = 22;
    // Lines longer than this are not looked at.
    int maxDepth = 2000;
    // The order in which kinds of action are tried: F foundation moves,
    // R reserve row, I inner piles and O outer piles onto the built piles,
    // S the stock.
    std::string order = "FOIRS";
    // The depth-first search instead of the beam search: slower to find a
    // win, but when it runs to its end it proves a deal lost (or a line the
    // shortest).
    bool depthFirst = false;
    // The beam search keeps this many positions at each depth; 0: beams of
    // 200, 600, 1800, ... positions in turn, while the budget lasts.
    int beamWidth = 0;
};

struct Result {
    bool won = false;
    std::vector<Step> line;  // the shortest winning line found
    uint64_t nodes = 0;      // positions expanded
    double seconds = 0.0;
    // The search ran to its end without a limit: with `improve`, the line is
    // the shortest there is (as far as the seen-table's hashing is exact);
    // without a win, the position cannot be won.
    bool complete = false;
    // Length of the first line found (before shortening); 0 without a win.
    int firstLength = 0;
    // Most cards on the foundations in any position reached: how near the
    // search came when it found no win.
    int mostOnFoundations = 0;
};

// Runs the search the limits ask for; a line found is then shortened (below).
Result Solve(const Game& game, const Limits& limits);

// The number of actions after which the line, played from the start, leaves
// every card on a foundation; 0 when an action is refused or no win comes.
std::size_t WinningLength(const Game& game, const std::vector<Step>& line);

// A winning line made shorter where it can be: actions dropped that the win
// does without, and a card laid aside on a built pile and taken from there
// later moved straight to where it went then.
std::vector<Step> Shorten(const Game& game, std::vector<Step> line);

// Least number of actions that can still win from this position: one move
// for every card not on a foundation and the stock clicks the shoe needs.
int LowerBound(const Game& game, const Position& pos);

// How promising a position looks to the beam search: cards on the
// foundations, less how deep the cards they need next lie.
int Score(const Game& game, const Position& pos);

}  // namespace zyurven::solver
