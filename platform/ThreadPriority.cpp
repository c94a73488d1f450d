// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace zyurven {

void LowerThisThreadsPriority()
{
    // On Linux a thread id names the thread alone to setpriority.
    constexpr int kLowest = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowest);
}

}  // namespace zyurven
