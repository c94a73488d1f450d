// Putting a damaged file out of the way without losing it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zyurven {

// Renames whatever stands at `path` (a file, a FIFO, a link, a folder; a link
// itself, not what it names) to the first free name of "PATH.damaged",
// "PATH.damaged-2", ... "PATH.damaged-99"; no file is ever replaced. Answers
// the new name, or an empty one with `error` set to the system's error
// number.
std::string SetAside(const std::string& path, int& error);

}  // namespace zyurven
