// Lines written as zyurven-tool play scripts.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/LegalActions.h"
#include "core/Table.h"

namespace zyurven::solver {

// "stock" or "move G,I G,I" with the board's group and index numbers.
std::string FormatAction(const LegalAction& action);

// The winning line from `start` as a script: "new N" first when the line
// starts from the deal N, then one action a line, with comments where a pass
// of the stock begins and at the end.
void WriteScript(std::ostream& out, const Table& start, std::optional<int32_t> deal,
                 const std::vector<LegalAction>& line);

}  // namespace zyurven::solver
