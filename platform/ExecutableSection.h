// Data the build put into an executable file beside its code, read back from
// the file by the name of its section.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyurven {

// The file of the running program, whatever it was started as.
std::string RunningExecutable();

// The bytes of the section called `name` of the executable at `path`.
// Nothing when the file cannot be read, is no executable of this system, has
// no such section, or the section holds no bytes in the file or more than
// `maxSize`.
std::optional<std::vector<uint8_t>> ReadExecutableSection(const std::string& path, std::string_view name,
                                                          uint64_t maxSize = 1u << 20);

}  // namespace zyurven
