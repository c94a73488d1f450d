// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlushToDisk.h"

#include <unistd.h>

namespace zyurven {

bool FlushToDisk(int handle)
{
    // The data alone: the file's times need not wait for the disk.
    return ::fdatasync(handle) == 0;
}

}  // namespace zyurven
