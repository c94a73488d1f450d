// The words of the statistics dialog.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "persist/GameStats.h"

namespace zyurven {

// The overall figures, then those of `deal` (the one on the table), a line
// each (UTF-8).
std::string StatsText(const GameStats& stats, int32_t deal);

}  // namespace zyurven
