// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSizeSignal.h"

#include <csignal>

namespace zyurven {

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zyurven
