// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExecutableSection.h"

#include "ElfSection.h"

namespace zyurven {

std::string RunningExecutable()
{
    // The kernel's name for it: still the same file after a rename, and found
    // whatever the program was started as.
    return "/proc/self/exe";
}

std::optional<std::vector<uint8_t>> ReadExecutableSection(const std::string& path, std::string_view name,
                                                          uint64_t maxSize)
{
    return ReadElfSection(path, name, maxSize);
}

}  // namespace zyurven
