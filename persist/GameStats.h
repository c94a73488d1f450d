// The assist mode's statistics: games played and won, overall and per deal
// number, and the text file they are kept in. Plain C++, no Qt.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyurven {

// Deals kept one by one; games of further deals count only overall.
inline constexpr std::size_t kMostKeptDeals = 100000;
// Every count stops here.
inline constexpr uint32_t kMostCounted = 1000000000;
// A file longer than this is no statistics file of ours: the most deals,
// each on a line of at most 45 bytes, and the head.
inline constexpr std::size_t kMostStatsBytes = std::size_t{5} << 20;

struct DealStats {
    int32_t deal = 0;
    uint32_t played = 0;
    uint32_t won = 0;
    // The most cards any game of the deal had on the foundations.
    uint32_t mostOnFoundations = 0;

    bool operator==(const DealStats&) const = default;
};

struct GameStats {
    uint32_t games = 0;
    uint32_t wins = 0;
    // Games won in a row, up to the last one counted; and the longest run.
    uint32_t streak = 0;
    uint32_t longestStreak = 0;
    // By ascending deal number, each once.
    std::vector<DealStats> deals;

    bool operator==(const GameStats&) const = default;
    // The deal's figures, or nullptr when it was never counted.
    const DealStats* Find(int32_t deal) const;
};

// A game that ended: won, or left for another (a new deal, a loaded game,
// quitting), which breaks the winning streak. Deals outside the game's
// range (only a saved game holds one) count only overall.
struct GameOutcome {
    int32_t deal = 0;
    bool won = false;
    uint32_t mostOnFoundations = 0;
};
void CountGame(GameStats& stats, const GameOutcome& outcome);

// The file's text:
//   zyurven-statistics 1
//   games G wins W streak S longest L
//   deal D P W M            (one line per deal, ascending: played, won, most cards)
// Numbers in decimal without leading zeros, one space between fields, every
// line ending in a new line.
std::string EncodeStats(const GameStats& stats);
// The statistics the text holds, or nothing when it is not exactly such a
// text with figures that counting could have left: won no more than played,
// no more than 104 cards and a won deal at 104, deals in the game's range
// and ascending, the deals' sums within the totals, the streaks within the
// wins.
std::optional<GameStats> DecodeStats(std::string_view text);

// The file on disk.
struct StatsRead {
    enum class State {
        Missing,  // no file: statistics start empty
        Read,
        Damaged,  // something that is not a statistics file of ours: a FIFO,
                  // a device, a folder, a file too long or not our text
    };
    State state = State::Missing;
    GameStats stats;
    int error = 0;  // the system's error number, for a file that could not be opened
};
// Reads the file as the hostile input it is: only a regular file, never
// waiting for a writer, at most kMostStatsBytes.
StatsRead ReadStats(const std::string& path);
// Makes `stats` the file's whole content at once (written beside it and
// renamed over it): a failed write leaves the old file as it was. Anything
// there but a regular file is refused. Answers the system's error number, or
// 0.
int WriteStats(const std::string& path, const GameStats& stats);

}  // namespace zyurven
