// Every byte written to an open file, whatever a signal or a short write does
// on the way.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace zyurven {

// Writes `bytes` where the file's position stands, going on after an
// interrupted or short write. False when the system refuses one (a full
// disk, a device that fails, a write that wrote nothing).
bool WriteWhole(int fd, std::span<const uint8_t> bytes);

// The same from the file's first byte, whatever its position.
bool WriteWholeFromStart(int fd, std::span<const uint8_t> bytes);

}  // namespace zyurven
