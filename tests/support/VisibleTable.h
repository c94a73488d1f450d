// What the player can see of a table: each pile's top picture and card
// count, group by group, the shoe's count last. Two tables that look the same
// give the same list.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/Table.h"

namespace zyurven::testing {

inline std::vector<int> VisibleTable(const Table& table)
{
    std::vector<int> seen;
    for (int group = 0; group < kGroupCount; ++group)
        for (int p = 0; p < kPilesPerGroup; ++p) {
            seen.push_back(table.TopImageIndex({group, p}));
            seen.push_back(table.piles[group][p].Count());
        }
    seen.push_back(table.shoe.Count());
    return seen;
}

}  // namespace zyurven::testing
