// Can this game still be won? The solver answers for any table: a deal just
// dealt or a saved game in the middle of play.
//
//   Winnable     with a line of actions that the engine itself has played
//                from the table to the win;
//   NotWinnable  the search went through every position the table can reach
//                (less those that rules proven in SafeMoves.h set aside) and
//                found no win, or did so for an easier game (OpenStock.h)
//                that every line of play is a line of;
//   Undecided    the budget ran out, a search gave up before it (its memory
//                for positions full), the search was cancelled, or the table
//                is not one the solver can judge.
//
// The search runs on the calling thread; another thread may cancel it through
// the stop token, and a progress callback reports on the way.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/LegalActions.h"
#include "core/Table.h"

namespace zyurven::solver {

enum class Verdict { Winnable, NotWinnable, Undecided };

struct Budget {
    // Processor time of the solving thread.
    double seconds = 10.0;
    // Positions searched.
    uint64_t positions = UINT64_MAX;
    // Memory for the positions met.
    std::size_t memoryBytes = std::size_t{512} << 20;
};

struct Progress {
    uint64_t positions = 0;
    double seconds = 0.0;
    // The most cards on the foundations in any position met.
    int mostOnFoundations = 0;
};

struct Answer {
    Verdict verdict = Verdict::Undecided;
    // For a winnable table: the actions from it to the win.
    std::vector<LegalAction> line;
    uint64_t positions = 0;
    double seconds = 0.0;
    int mostOnFoundations = 0;
    // Why it is undecided: "the budget ran out", "cancelled", that a search
    // gave up before the budget ran out, or what makes the table one the
    // solver cannot judge; for a table not winnable, what was searched to
    // prove it.
    std::string note;
};

using ProgressCallback = std::function<void(const Progress&)>;

// Which searches run (all of them by default); one alone is for measuring
// what each adds.
enum class Searches { All, DepthFirst, Beams, Rollouts, PolicyRollouts, OpenStock };

Answer Solve(const Table& table, const Budget& budget, std::stop_token stop = {}, const ProgressCallback& progress = {},
             Searches searches = Searches::All);

// "winnable", "not winnable", "undecided".
const char* VerdictText(Verdict verdict);

}  // namespace zyurven::solver
