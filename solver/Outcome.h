// What a slice of a search came to; every search of the solver answers so.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::solver {

enum class Outcome {
    Running,     // more to search
    Won,         // a winning line is found
    ProvedLost,  // every position the table can reach was searched: no win
    GaveUp,      // the search can go no further (its memory is full, or it
                 // had to leave positions out and has run dry)
};

}  // namespace zyurven::solver
