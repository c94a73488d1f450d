// Limits a process puts on itself before it takes on work whose cost no one
// can foresee (laying out a page from outside): past them the system ends
// the process, whatever the work was doing, and the process that started it
// sees it gone.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

namespace zyurven {

// The system kills the process once it has used `budget` more processor time
// (all its threads together). Time the process spends waiting does not count.
// False when no limit could be set.
bool LimitProcessorTime(std::chrono::milliseconds budget);

// Mappings (and so allocations) that would take the process more than
// `moreBytes` beyond what it has mapped now fail. False, with no limit set,
// when it cannot be kept: a build under AddressSanitizer maps terabytes of
// memory for its own use at start-up and needs more as it runs.
bool LimitAddressSpace(std::uint64_t moreBytes);

// The system kills the process when the one that started it ends, so that
// it never outlives the program it works for.
void EndWithParent();

}  // namespace zyurven
