// What makes one position of play: the piles, their counters, the stock, the
// passes left and the deal number, as bytes. The verdicts are remembered by
// it, and undo and redo record what an action changed in it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Table.h"

namespace zyurven {

inline constexpr std::size_t kPositionBytes = sizeof(PileGrid) + sizeof(Table::pileCounts) + sizeof(Shoe::slots) +
    sizeof(Table::passesLeft) + sizeof(Table::dealNumber) + sizeof(Table::gameModified);

using PositionBytes = std::array<std::byte, kPositionBytes>;

// The table's position, written into `out`.
void CapturePosition(const Table& table, PositionBytes& out);
// Writes a captured position back into the table (the undo snapshot stays).
void RestorePosition(const PositionBytes& bytes, Table& table);

// A 128-bit digest of the position, the game's counting as changed left
// out: positions with the same digest are taken for the same.
struct PositionKey {
    uint64_t first = 0;
    uint64_t second = 0;
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};
PositionKey KeyOf(const PositionBytes& bytes);

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& key) const { return static_cast<std::size_t>(key.first); }
};

}  // namespace zyurven
