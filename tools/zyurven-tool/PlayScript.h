// The little play language of zyurven-tool: the actions a player takes with
// the mouse and the menu, written down one per line (or separated by ';').
//
//   new N           a new game with deal number N (0: a random deal)
//   stock           a click on the stock
//   move G,I G,I    a click on one pile, then on another (group, index)
//   undo            the undo command, while it is available
//   # …             a comment up to the end of the line
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Pile.h"

namespace zyurven::tool {

struct Action {
    enum class Kind { NewGame, Stock, Move, Undo };
    Kind kind = Kind::Stock;
    int32_t dealNumber = 0;
    PileRef first;
    PileRef second;
    int line = 0;  // 1-based line of the script it came from
};

struct ParseResult {
    std::vector<Action> actions;
    std::string error;  // empty when the whole script was understood
    bool ok() const { return error.empty(); }
};

// Reads a whole script; on the first bad action stops with an error that
// names its line.
ParseResult ParseScript(std::string_view script);

// True for the 18 piles that have a place on the board (the piles in play).
bool IsBoardPile(PileRef pile);

}  // namespace zyurven::tool
