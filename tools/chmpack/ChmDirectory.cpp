// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmDirectory.h"

#include "ChmBytes.h"

#include <algorithm>

namespace zyurven::chmpack {

namespace {

constexpr qsizetype kChunkHeaderSize = 0x14;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

bool DirectoryOrder(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
}

std::optional<QByteArray> DirectoryChunk(std::vector<DirectoryEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return DirectoryOrder(a.name, b.name); });

    constexpr qsizetype density = 1 + (1 << kQuickRefDensity);
    QByteArray listing;
    std::vector<uint16_t> quickRefs;  // offsets of entries density, 2 * density, …
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != 0 && i % std::size_t(density) == 0)
            quickRefs.push_back(uint16_t(std::min<qsizetype>(listing.size(), 0xFFFF)));
        PutEncInt(listing, uint64_t(entries[i].name.size()));
        listing.append(entries[i].name);
        PutEncInt(listing, entries[i].section);
        PutEncInt(listing, entries[i].offset);
        PutEncInt(listing, entries[i].length);
    }

    // The tail holds the quick references and, in its last two bytes, the
    // number of entries; readers expect room for one reference per group.
    const qsizetype tail = 2 * qsizetype(quickRefs.size() + 1) + 2;
    if (kChunkHeaderSize + listing.size() + tail > qsizetype(kChunkSize) || entries.size() > 0xFFFF)
        return std::nullopt;

    QByteArray chunk("PMGL");
    const qsizetype freeSpace = qsizetype(kChunkSize) - kChunkHeaderSize - listing.size();
    PutU32(chunk, uint32_t(freeSpace));
    PutU32(chunk, 0);
    PutU32(chunk, 0xFFFFFFFF);  // no previous chunk
    PutU32(chunk, 0xFFFFFFFF);  // no next chunk
    chunk.append(listing);
    chunk.append(QByteArray(freeSpace, '\0'));
    // Reference m lies 2 * m bytes before the entry count, counting back from the end.
    for (std::size_t m = 1; m <= quickRefs.size(); ++m) {
        const qsizetype at = qsizetype(kChunkSize) - 2 - 2 * qsizetype(m);
        chunk[at] = char(quickRefs[m - 1] & 0xFF);
        chunk[at + 1] = char(quickRefs[m - 1] >> 8);
    }
    chunk[qsizetype(kChunkSize) - 2] = char(entries.size() & 0xFF);
    chunk[qsizetype(kChunkSize) - 1] = char(entries.size() >> 8);
    return chunk;
}

}  // namespace zyurven::chmpack
