// The processor time a thread has used, for budgets that must not shrink
// when the machine is busy with something else.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// Seconds of processor time the calling thread has used since it started.
double ThreadProcessorSeconds();

}  // namespace zyurven
