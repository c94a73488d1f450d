// SPDX-License-Identifier: GPL-3.0-or-later
#include "TablePosition.h"

#include <cstring>

namespace zyurven {

namespace {

// Calls `part(address, size)` for each part of the position in its order.
template <typename TableRef, typename Part>
void ForEachPart(TableRef& table, Part&& part)
{
    part(&table.piles, sizeof(table.piles));
    part(&table.pileCounts, sizeof(table.pileCounts));
    part(&table.shoe.slots, sizeof(table.shoe.slots));
    part(&table.passesLeft, sizeof(table.passesLeft));
    part(&table.dealNumber, sizeof(table.dealNumber));
    part(&table.gameModified, sizeof(table.gameModified));
}

static_assert(std::is_trivially_copyable_v<PileGrid> && std::is_trivially_copyable_v<CardSlots>);

}  // namespace

void CapturePosition(const Table& table, PositionBytes& out)
{
    std::size_t at = 0;
    ForEachPart(table, [&](const void* from, std::size_t size) {
        std::memcpy(out.data() + at, from, size);
        at += size;
    });
}

void RestorePosition(const PositionBytes& bytes, Table& table)
{
    std::size_t at = 0;
    ForEachPart(table, [&](void* to, std::size_t size) {
        std::memcpy(to, bytes.data() + at, size);
        at += size;
    });
}

PositionKey KeyOf(const PositionBytes& bytes)
{
    // Two digests of different seeds and mixes, eight bytes at a time, over
    // everything but the last byte (whether the game counts as changed).
    constexpr std::size_t kCounted = kPositionBytes - 1;
    uint64_t first = 14695981039346656037ULL;
    uint64_t second = 0x9e3779b97f4a7c15ULL;
    const auto mix = [&](uint64_t word) {
        first = (first ^ word) * 1099511628211ULL;
        first ^= first >> 32;
        second = (second + word) * 0xff51afd7ed558ccdULL;
        second ^= second >> 29;
    };
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= kCounted; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof(word));
        mix(word);
    }
    for (; i < kCounted; ++i)
        mix(static_cast<uint64_t>(bytes[i]) | 0x100);
    return {first, second};
}

}  // namespace zyurven
