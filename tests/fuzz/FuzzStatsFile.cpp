// Fuzz target: any bytes as the assist mode's statistics file. An accepted
// text is exactly the one its figures write (there is one way to write
// them), holds figures counting could have left, and keeps them while more
// games are counted.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/Cardunit.h"
#include "persist/GameStats.h"

using namespace zyurven;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckFigures(const GameStats& stats)
{
    Check(stats.wins <= stats.games && stats.streak <= stats.longestStreak && stats.longestStreak <= stats.wins);
    Check(stats.games <= kMostCounted && stats.deals.size() <= kMostKeptDeals);
    uint64_t played = 0, won = 0;
    int32_t last = 0;
    for (const DealStats& deal : stats.deals) {
        Check(deal.deal > last && deal.deal <= kHighestDealNumber);
        Check(deal.played >= 1 && deal.won <= deal.played && deal.mostOnFoundations <= kSlotCount);
        Check(deal.won == 0 || deal.mostOnFoundations == kSlotCount);
        last = deal.deal;
        played += deal.played;
        won += deal.won;
    }
    Check(played <= stats.games && won <= stats.wins);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<GameStats> stats = DecodeStats(text);
    if (!stats)
        return 0;
    CheckFigures(*stats);
    Check(EncodeStats(*stats) == text);
    // Counting on from what was read keeps the figures sound and readable.
    const int32_t deal = stats->deals.empty() ? 1 : stats->deals.back().deal;
    CountGame(*stats, {deal, size % 2 == 0, static_cast<uint32_t>(size % 200)});
    CountGame(*stats, {deal, false, 3});
    CheckFigures(*stats);
    Check(DecodeStats(EncodeStats(*stats)) == stats);
    return 0;
}
