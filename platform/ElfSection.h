// Reads one named section out of an ELF file (32 or 64 bit, either byte
// order) by walking its section headers.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyurven {

// The contents of the first section called `name`. Nothing when the file
// cannot be read, is no ELF file, has no such section, or the section has no
// bytes in the file (SHT_NOBITS) or more than `maxSize`.
std::optional<std::vector<uint8_t>> ReadElfSection(const std::string& path, std::string_view name,
                                                   uint64_t maxSize = 1u << 20);

}  // namespace zyurven
