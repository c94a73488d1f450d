// Lines written as zyurven-tool play scripts.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Model.h"

namespace zyurven::solver {

// "stock" or "move G,I G,I" with the board's group and index numbers.
std::string FormatStep(const Step& step);

// "new N", then one action a line, with comments at the start of each pass of
// the stock and at the end.
void WriteScript(std::ostream& out, const Game& game, int32_t deal, const std::vector<Step>& line);

}  // namespace zyurven::solver
