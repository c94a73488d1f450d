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
    // Two FNV-1a digests of different offsets and primes over everything but
    // the last byte (whether the game counts as changed).
    uint64_t first = 14695981039346656037ULL;
    uint64_t second = 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto byte = static_cast<uint64_t>(bytes[i]);
        first = (first ^ byte) * 1099511628211ULL;
        second = (second ^ byte) * 0x100000001b3ULL * 0x1f;  // a different odd multiplier
        second ^= second >> 29;
    }
    return {first, second};
}

}  // namespace zyurven
