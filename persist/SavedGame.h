// The saved-game file: a fixed 38728-byte little-endian image of the table.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "core/Table.h"

namespace zyurven {

inline constexpr std::size_t kSavedGameSize = 38728;

// A failure of the file layer. what() is the text the player sees (UTF-8),
// e.g. "Stream read error" or "Cannot open file \"…\". No such file or directory".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the table to `path`. An existing file is replaced only once the new
// one is completely written; on failure it stays as it was (see ReplaceFile
// for read-only files, folders we may not write, FIFOs and devices, which are
// written straight through). The three reserved bytes of every slot record
// are written as 0.
void SaveGame(const Table& table, const std::string& path);

// Replaces the saved fields of the table (piles, counters, shoe, passes left,
// deal number) with the file's content. Only a regular file is read, never
// waiting for a writer. The file is read and checked whole before the table
// changes, so a failed load leaves the game as it was: a table that play
// could not have left (FindTableFault) is refused. Bytes after the first
// 38728 are ignored, and so are the reserved bytes of the slot records.
// The undo snapshot and gameModified are not touched.
void LoadGame(Table& table, const std::string& path);

// The same two steps on bytes in memory; `name` is the file name used in
// error texts.
void EncodeSavedGame(const Table& table, std::span<uint8_t, kSavedGameSize> out);
void DecodeSavedGame(Table& table, std::span<const uint8_t> bytes, const std::string& name);

}  // namespace zyurven
