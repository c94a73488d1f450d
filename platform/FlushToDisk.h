// Data written to a file, put onto the disk before the program relies on it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

// Waits until what was written through the open file `handle` (the number
// the system gave it, as QFileDevice::handle() answers) is on the disk.
// False when the system reports that it could not (a full disk, a device
// that fails).
bool FlushToDisk(int handle);

}  // namespace zyurven
