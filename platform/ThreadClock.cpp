// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThreadClock.h"

#include <time.h>

namespace zyurven {

double ThreadProcessorSeconds()
{
    timespec now{};
    // CLOCK_THREAD_CPUTIME_ID counts only the calling thread's running time, so time spent waiting
    // adds nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace zyurven
