// The directory of a CHM archive: one listing chunk ("PMGL") naming every
// file with its section, offset and length.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace zyurven::chmpack {

inline constexpr uint32_t kChunkSize = 0x1000;
// Every (1 + 2^density)th entry of a chunk gets a quick-reference offset.
inline constexpr uint32_t kQuickRefDensity = 2;

struct DirectoryEntry {
    QByteArray name;  // "/rules.htm", "::DataSpace/NameList"
    uint32_t section = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Readers search the chunk by comparing names without regard to ASCII case.
bool DirectoryOrder(const QByteArray& a, const QByteArray& b);

// The chunk, with the entries sorted in directory order; empty when they do
// not fit into one chunk.
std::optional<QByteArray> DirectoryChunk(std::vector<DirectoryEntry> entries);

}  // namespace zyurven::chmpack
