// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSizeSignal.h"

#include <csignal>

namespace zyurven {

void IgnoreFileSizeSignal()
{
    // The system sends SIGXFSZ, which ends a process that does not ignore it;
    // ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zyurven
