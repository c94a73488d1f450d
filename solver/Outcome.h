// What a slice of a search came to; every search of the solver answers so.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::solver {

enum class Outcome {
    Running,     // more to search
    Won,         // a winning line is found
    ProvedLost,  // every position the table can reach was searched: no win
    MemoryFull,  // its memory for positions is full: it can go no further
    GaveUp,      // it can decide nothing more (it had to leave positions out
                 // and has run dry, or won only an easier game)
};

}  // namespace zyurven::solver
