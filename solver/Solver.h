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
//                for positions full, or it could decide nothing more), the
//                search was cancelled, or the table is not one the solver can
//                judge.
//
// Every answer says why in a Reason; Note puts it in words.
//
// The search runs on the calling thread, or on Budget::threads threads of its
// own while the calling one waits; another thread may cancel it through the
// stop token, and a progress callback reports on the way (from the searching
// threads, one report at a time).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "Model.h"
#include "core/LegalActions.h"
#include "core/Table.h"

namespace zyurven::solver {

enum class Verdict { Winnable, NotWinnable, Undecided };

// Why the answer is what it is.
enum class Reason {
    // Winnable
    LineFound,  // a line the engine played to the win
    // NotWinnable
    EverythingSearched,  // every position the table can reach was searched
    OpenStockLost,       // every position of the game with the stock open was searched
    // Undecided
    TimeRanOut,        // the budget's processor time is spent
    PositionsRanOut,   // the budget's positions are searched
    MemoryFull,        // a search filled its memory for positions before the budget ran out
    NothingToDecide,   // a search could decide nothing more before the budget ran out
    Cancelled,         // the caller cancelled the search
    TableNotFromPlay,  // the table is not one that play produces (Answer::tableProblem)
    LineRefused,       // the engine refused the line found: a fault of the solver (Answer::refusal)
};

inline constexpr int kMaxThreads = 64;

struct Budget {
    // Processor time of the solving threads, all of them together.
    double seconds = 10.0;
    // Positions searched.
    uint64_t positions = UINT64_MAX;
    // Memory for the positions met.
    std::size_t memoryBytes = std::size_t{512} << 20;
    // How many threads search (1..kMaxThreads), each for its share of the
    // time and the positions. Their work is shared out, not repeated, so
    // more threads decide about as much in less time on the clock.
    int threads = 1;
};

struct Progress {
    uint64_t positions = 0;
    // Processor time, of all the searching threads together.
    double seconds = 0.0;
    // The most cards on the foundations in any position met.
    int mostOnFoundations = 0;
};

struct Answer {
    Verdict verdict = Verdict::Undecided;
    Reason reason = Reason::TimeRanOut;
    // TableNotFromPlay: what makes the table one the solver cannot judge.
    TableProblem tableProblem = TableProblem::None;
    // LineRefused: the engine's words, which action it refused and why.
    std::string refusal;
    // For a winnable table: the actions from it to the win.
    std::vector<LegalAction> line;
    uint64_t positions = 0;
    // Processor time, of all the searching threads together ...
    double seconds = 0.0;
    // ... and the time on the clock from the call to the answer.
    double wallSeconds = 0.0;
    int mostOnFoundations = 0;
};

using ProgressCallback = std::function<void(const Progress&)>;

// Which searches run (all of them by default); one alone is for measuring
// what each adds.
enum class Searches { All, DepthFirst, Beams, Rollouts, PolicyRollouts, OpenStock };

Answer Solve(const Table& table, const Budget& budget, std::stop_token stop = {}, const ProgressCallback& progress = {},
             Searches searches = Searches::All);

// "winnable", "not winnable", "undecided".
const char* VerdictText(Verdict verdict);

// Why, in words: empty for a line found; "the budget ran out", "cancelled",
// what was searched to prove a table lost, what makes a table one the solver
// cannot judge, ...
std::string Note(const Answer& answer);

}  // namespace zyurven::solver
