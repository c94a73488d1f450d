// The words of the assist mode's status line under the board.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/Table.h"

namespace zyurven {

// What the status line says of the game's chances.
enum class Chances {
    Working,      // "считаю…": the solver is at work on this table
    Winnable,     // the solver won it
    NoLongerWon,  // proved lost, where an earlier table of this game was won
    NotWinnable,  // proved lost, and no earlier table of this game was won
    Undecided,    // the solver could not decide it
};

const char* ChancesText(Chances chances);

// "Расклад #22 · в колоде 37 карт, проход 2 из 5 · в домах 53 из 104 · ..."
std::string StatusText(const Table& table, Chances chances);

// Cards on the four foundations.
int CardsOnFoundations(const Table& table);

}  // namespace zyurven
