// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameStats.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "core/Cardunit.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

namespace zyurven {

namespace {

// The first line of every statistics text: EncodeStats starts with it, and DecodeStats rejects any
// text that does not begin with exactly these bytes.
constexpr std::string_view kHead = "zyurven-statistics 1\n";

// Reads the text a field at a time; any step that fails spoils it.
class Reader {
public:
    // Holds only a view of the caller's text, which must outlive the reader; each step that
    // succeeds removes what it read from the front.
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return text_.empty(); }
    // Matches byte for byte without skipping blanks; on a mismatch nothing is consumed.
    bool Word(std::string_view word)
    {
        if (!text_.starts_with(word))
            return false;
        text_.remove_prefix(word.size());
        return true;
    }
    // A decimal number in 0..most: digits only, no leading zero.
    std::optional<uint32_t> Number(uint32_t most)
    {
        // Counting stops at 11 so that a run of 11 or more digits fails whole instead of being
        // read in part; ten digits always fit a uint64_t, so from_chars cannot overflow. The
        // leading-zero rule gives each number the one spelling Append writes: "0" passes, "07"
        // fails.
        std::size_t digits = 0;
        while (digits < text_.size() && digits < 11 && text_[digits] >= '0' && text_[digits] <= '9')
            ++digits;
        if (digits == 0 || digits > 10 || (digits > 1 && text_[0] == '0'))
            return std::nullopt;
        uint64_t value = 0;
        std::from_chars(text_.data(), text_.data() + digits, value);
        // The text is consumed only after this test, so a number above `most` leaves it as it was.
        if (value > most)
            return std::nullopt;
        text_.remove_prefix(digits);
        return static_cast<uint32_t>(value);
    }
    // " N": a space and a number.
    std::optional<uint32_t> Field(uint32_t most)
    {
        if (!Word(" "))
            return std::nullopt;
        return Number(most);
    }

private:
    std::string_view text_;
};

// Twelve bytes hold the ten digits of the largest uint32_t; to_chars writes no terminator, so only
// the digits up to `end` are appended.
void Append(std::string& text, uint32_t value)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

}  // namespace

// The binary search needs `deals` ascending with each deal once, as CountGame and DecodeStats keep
// it; the pointer goes stale when CountGame inserts a deal.
const DealStats* GameStats::Find(int32_t deal) const
{
    const auto at = std::lower_bound(deals.begin(), deals.end(), deal,
                                     [](const DealStats& kept, int32_t number) { return kept.deal < number; });
    return at != deals.end() && at->deal == deal ? &*at : nullptr;
}

void CountGame(GameStats& stats, const GameOutcome& outcome)
{
    // Full counts stay as they are: the figures keep to one another.
    if (stats.games >= kMostCounted)
        return;
    ++stats.games;
    if (outcome.won) {
        ++stats.wins;
        // Example: won, won, lost, won leaves streak 1 and longestStreak 2.
        ++stats.streak;
        stats.longestStreak = std::max(stats.longestStreak, stats.streak);
    } else {
        stats.streak = 0;
    }
    // The overall counts above are already taken; only the per-deal figures are skipped.
    if (outcome.deal < 1 || outcome.deal > kHighestDealNumber)
        return;
    auto at = std::lower_bound(stats.deals.begin(), stats.deals.end(), outcome.deal,
                               [](const DealStats& kept, int32_t number) { return kept.deal < number; });
    // A new deal is inserted where lower_bound points, which keeps the order; once kMostKeptDeals
    // are kept, new deals count only overall while kept ones go on counting.
    if (at == stats.deals.end() || at->deal != outcome.deal) {
        if (stats.deals.size() >= kMostKeptDeals)
            return;
        at = stats.deals.insert(at, DealStats{outcome.deal, 0, 0, 0});
    }
    ++at->played;
    if (outcome.won)
        ++at->won;
    // A win records kSlotCount, which DecodeStats demands of any deal with a win; a loss's figure
    // is capped at kSlotCount and can only raise the kept best.
    const uint32_t most = outcome.won ? uint32_t{kSlotCount}
                                      : std::min<uint32_t>(outcome.mostOnFoundations, kSlotCount);
    at->mostOnFoundations = std::max(at->mostOnFoundations, most);
}

std::string EncodeStats(const GameStats& stats)
{
    std::string text(kHead);
    text += "games ";
    Append(text, stats.games);
    text += " wins ";
    Append(text, stats.wins);
    text += " streak ";
    Append(text, stats.streak);
    text += " longest ";
    Append(text, stats.longestStreak);
    text += '\n';
    for (const DealStats& deal : stats.deals) {
        text += "deal ";
        Append(text, static_cast<uint32_t>(deal.deal));
        text += ' ';
        Append(text, deal.played);
        text += ' ';
        Append(text, deal.won);
        text += ' ';
        Append(text, deal.mostOnFoundations);
        text += '\n';
    }
    return text;
}

std::optional<GameStats> DecodeStats(std::string_view text)
{
    if (text.size() > kMostStatsBytes)
        return std::nullopt;
    Reader read(text);
    GameStats stats;
    // Each total is bounded by the one before: wins by games, streak and longest by wins, and the
    // streak by the longest. Example: "games 10 wins 7 streak 2 longest 5" passes; "streak 6
    // longest 5" fails.
    if (!read.Word(kHead) || !read.Word("games "))
        return std::nullopt;
    const auto games = read.Number(kMostCounted);
    if (!games || !read.Word(" wins"))
        return std::nullopt;
    const auto wins = read.Field(*games);
    if (!wins || !read.Word(" streak"))
        return std::nullopt;
    const auto streak = read.Field(*wins);
    if (!streak || !read.Word(" longest"))
        return std::nullopt;
    const auto longest = read.Field(*wins);
    if (!longest || *streak > *longest || !read.Word("\n"))
        return std::nullopt;
    stats.games = *games;
    stats.wins = *wins;
    stats.streak = *streak;
    stats.longestStreak = *longest;

    // 64-bit sums cannot overflow: at most kMostKeptDeals lines, each count at most kMostCounted.
    uint64_t played = 0, won = 0;
    while (!read.AtEnd()) {
        if (stats.deals.size() >= kMostKeptDeals || !read.Word("deal "))
            return std::nullopt;
        const auto deal = read.Number(static_cast<uint32_t>(kHighestDealNumber));
        // Zero and any number not above the previous line's deal fail, so deals come out ascending
        // and unique, as Find needs.
        if (!deal || *deal == 0 || (!stats.deals.empty() && static_cast<int32_t>(*deal) <= stats.deals.back().deal))
            return std::nullopt;
        const auto dealPlayed = read.Field(kMostCounted);
        // CountGame keeps a deal only when counting a game of it, so a kept deal was played at
        // least once.
        if (!dealPlayed || *dealPlayed == 0)
            return std::nullopt;
        const auto dealWon = read.Field(*dealPlayed);
        if (!dealWon)
            return std::nullopt;
        const auto most = read.Field(kSlotCount);
        if (!most || (*dealWon > 0 && *most != kSlotCount) || !read.Word("\n"))
            return std::nullopt;
        played += *dealPlayed;
        won += *dealWon;
        // Every game counted per deal was also counted overall, while unkept deals count only
        // overall: the sums may fall short of the totals but never exceed them.
        if (played > stats.games || won > stats.wins)
            return std::nullopt;
        stats.deals.push_back({static_cast<int32_t>(*deal), *dealPlayed, *dealWon, *most});
    }
    return stats;
}

StatsRead ReadStats(const std::string& path)
{
    StatsRead result;
    RegularFile file(path.c_str());
    // A missing file (ENOENT) is Missing, any other open error Damaged; the error number is kept
    // either way.
    if (!file.IsOpen()) {
        result.error = file.error();
        result.state = result.error == ENOENT ? StatsRead::State::Missing : StatsRead::State::Damaged;
        return result;
    }
    // Every return from here without a decoded text reports Damaged with error 0.
    result.state = StatsRead::State::Damaged;
    if (file.size() < 0 || static_cast<uint64_t>(file.size()) > kMostStatsBytes)
        return result;
    // One byte more than the file had: a file grown meanwhile is too long.
    std::string bytes(static_cast<std::size_t>(file.size()) + 1, '\0');
    // Reading more than the size taken at opening means the file grew and fails: size 100, buffer
    // 101, got 101 fails. A shorter read is left to DecodeStats.
    const int64_t got = file.ReadUpTo(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    if (got < 0 || static_cast<uint64_t>(got) > static_cast<uint64_t>(file.size()))
        return result;
    // Drops the spare byte so only the bytes read reach the decoder.
    bytes.resize(static_cast<std::size_t>(got));
    if (auto stats = DecodeStats(bytes)) {
        result.state = StatsRead::State::Read;
        result.stats = std::move(*stats);
    }
    return result;
}

int WriteStats(const std::string& path, const GameStats& stats)
{
    const std::string text = EncodeStats(stats);
    const ReplaceResult result = ReplaceFile(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        ReplaceTarget::RegularOnly);
    if (result.ok())
        return 0;
    // A failure without an error number becomes EIO, so a failed write never answers 0.
    return result.error != 0 ? result.error : EIO;
}

}  // namespace zyurven
