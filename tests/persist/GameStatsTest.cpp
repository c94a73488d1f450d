// SPDX-License-Identifier: GPL-3.0-or-later
//
// The statistics: how a game counts, the file's text read back as written,
// the texts refused, and files that are no statistics file at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/GameStats.h"

namespace zyurven {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode, so the bytes come back exactly as written with no newline
// translation.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and the file
// is complete before any later read.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Each test gets its own folder under the temporary directory, named with the process id so
// separate test processes never share one. SetUp clears anything left by an earlier run before
// creating it, and TearDown removes it again.
class StatsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("zyurven-stats-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// The fourth field is the most cards on the foundations. Deal 22 is played three times (won, lost,
// won), so it counts 3 played, 2 won and 104 best. Deal 5 is capped at 104 and keeps it over the
// later 12. The streak goes 1, 2, 0, 1, 0, 0, so the longest is 2. Deals 22, 7, 5 and 9 give four
// deal entries.
TEST(GameStats, StreaksAndDealsCountAsGamesEnd)
{
    GameStats stats;
    CountGame(stats, {22, true, 104});
    CountGame(stats, {7, true, 104});
    CountGame(stats, {22, false, 40});
    CountGame(stats, {22, true, 104});
    CountGame(stats, {5, false, 130});  // more than a table holds: kept at 104
    CountGame(stats, {5, false, 12});
    EXPECT_EQ(stats.games, 6u);
    EXPECT_EQ(stats.wins, 3u);
    EXPECT_EQ(stats.streak, 0u);  // the last game was lost
    EXPECT_EQ(stats.longestStreak, 2u);
    CountGame(stats, {9, true, 104});
    EXPECT_EQ(stats.streak, 1u);
    EXPECT_EQ(stats.longestStreak, 2u);

    ASSERT_NE(stats.Find(22), nullptr);
    EXPECT_EQ(*stats.Find(22), (DealStats{22, 3, 2, 104}));
    EXPECT_EQ(*stats.Find(5), (DealStats{5, 2, 0, 104}));
    EXPECT_EQ(stats.Find(6), nullptr);
    // Ascending by deal.
    ASSERT_EQ(stats.deals.size(), 4u);
    EXPECT_EQ(stats.deals.front().deal, 5);
    EXPECT_EQ(stats.deals.back().deal, 22);
}

// Deals -3 and 1000001 fall outside 1..1000000. Their games are counted in the totals but get no
// deal entry, and the decoder must still accept totals that exceed the sum of the deal entries.
TEST(GameStats, DealsOutsideTheRangeCountOnlyOverall)
{
    GameStats stats;
    CountGame(stats, {-3, false, 0});
    CountGame(stats, {1000001, true, 104});
    EXPECT_EQ(stats.games, 2u);
    EXPECT_EQ(stats.wins, 1u);
    EXPECT_TRUE(stats.deals.empty());
    EXPECT_TRUE(DecodeStats(EncodeStats(stats)).has_value());
}

// Once games stands at kMostCounted, a further game changes nothing, not even the streak or the
// deal list. The totals therefore never pass what the decoder accepts.
TEST(GameStats, FullCountsStayConsistent)
{
    GameStats stats;
    stats.games = kMostCounted;
    stats.wins = kMostCounted;
    stats.streak = stats.longestStreak = kMostCounted;
    CountGame(stats, {22, false, 3});
    EXPECT_EQ(stats.games, kMostCounted);
    EXPECT_EQ(stats.streak, kMostCounted);
    EXPECT_TRUE(stats.deals.empty());
    EXPECT_TRUE(DecodeStats(EncodeStats(stats)).has_value());

    // Past the deals kept, a game still counts overall.
    GameStats many;
    // Plays one more distinct deal than the list keeps. The extra deal still counts in games, and
    // the full list must encode within kMostStatsBytes and read back equal.
    for (int32_t deal = 1; deal <= static_cast<int32_t>(kMostKeptDeals) + 1; ++deal)
        CountGame(many, {deal, false, 0});
    EXPECT_EQ(many.games, kMostKeptDeals + 1);
    EXPECT_EQ(many.deals.size(), kMostKeptDeals);
    const std::string text = EncodeStats(many);
    EXPECT_LE(text.size(), kMostStatsBytes);
    EXPECT_EQ(DecodeStats(text), many);
}

TEST(GameStats, TextRoundTrip)
{
    GameStats stats;
    // Empty statistics encode as just the header line and the totals line, with no deal lines.
    EXPECT_EQ(EncodeStats(stats), "zyurven-statistics 1\ngames 0 wins 0 streak 0 longest 0\n");
    // Deal 1 is played twice and lost twice, and its best is the larger of 0 and 61. Deal lines
    // are written in ascending order, so deal 1 comes before 1000000. The last game was lost, so
    // the streak is 0 and the longest is 1.
    CountGame(stats, {1000000, true, 104});
    CountGame(stats, {1, false, 0});
    CountGame(stats, {1, false, 61});
    const std::string text = EncodeStats(stats);
    EXPECT_EQ(text,
              "zyurven-statistics 1\ngames 3 wins 1 streak 0 longest 1\n"
              "deal 1 2 0 61\ndeal 1000000 1 1 104\n");
    EXPECT_EQ(DecodeStats(text), stats);
}

TEST(GameStats, DamagedTextsAreRefused)
{
    const std::string head = "zyurven-statistics 1\n";
    const std::string totals = "games 5 wins 2 streak 1 longest 2\n";
    struct Case {
        const char* why;
        std::string text;
    };
    // Each case breaks one rule. The layout rules are the exact header, LF endings, a final
    // newline, single spaces, and no leading zeros or signs. The range rules cover the totals and
    // the deals. The consistency rules tie the deal entries to each other and to the totals.
    const Case cases[] = {
        {"empty", ""},
        {"another version", "zyurven-statistics 2\n" + totals},
        {"no totals", head},
        {"no final new line", head + "games 5 wins 2 streak 1 longest 2"},
        {"CR LF", "zyurven-statistics 1\r\n" + totals},
        {"two spaces", head + "games  5 wins 2 streak 1 longest 2\n"},
        {"leading zero", head + "games 05 wins 2 streak 1 longest 2\n"},
        {"sign", head + "games +5 wins 2 streak 1 longest 2\n"},
        {"too many games", head + "games 1000000001 wins 0 streak 0 longest 0\n"},
        {"a number past 32 bits", head + "games 99999999999 wins 0 streak 0 longest 0\n"},
        {"more wins than games", head + "games 2 wins 3 streak 0 longest 0\n"},
        {"streak over the longest", head + "games 5 wins 3 streak 3 longest 2\n"},
        {"longest over the wins", head + "games 5 wins 2 streak 0 longest 3\n"},
        {"deal 0", head + totals + "deal 0 1 0 0\n"},
        {"deal past the range", head + totals + "deal 1000001 1 0 0\n"},
        {"never played", head + totals + "deal 22 0 0 0\n"},
        {"won more than played", head + totals + "deal 22 1 2 104\n"},
        {"more than 104 cards", head + totals + "deal 22 1 0 105\n"},
        {"won short of 104", head + totals + "deal 22 2 1 90\n"},
        {"the same deal twice", head + totals + "deal 22 1 0 3\ndeal 22 1 0 3\n"},
        {"deals out of order", head + totals + "deal 23 1 0 3\ndeal 22 1 0 3\n"},
        {"deals played more than the games", head + totals + "deal 1 3 0 3\ndeal 2 3 0 3\n"},
        {"deals won more than the wins", head + totals + "deal 1 2 2 104\ndeal 2 1 1 104\n"},
        {"a field missing", head + totals + "deal 22 1 0\n"},
        {"a field more", head + totals + "deal 22 1 0 3 4\n"},
        {"a line of something else", head + totals + "note hello\n"},
        {"a NUL", head + totals + std::string("deal 22 1 0 3\n\0", 15)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeStats(c.text).has_value()) << c.why;
    // Here the deals played sum to 5, the games, and the deals won sum to 2, the wins. Reaching
    // the totals is accepted; only going past them is refused.
    EXPECT_TRUE(DecodeStats(head + totals + "deal 1 3 1 104\ndeal 2 2 1 104\n").has_value());
}

// A file that is not there reads as Missing, not Damaged. A written file holds exactly the bytes
// EncodeStats produces.
TEST_F(StatsFolder, WrittenFileReadsBack)
{
    const fs::path file = folder_ / "statistics";
    EXPECT_EQ(ReadStats(file).state, StatsRead::State::Missing);
    GameStats stats;
    CountGame(stats, {22, true, 104});
    ASSERT_EQ(WriteStats(file, stats), 0);
    const StatsRead read = ReadStats(file);
    EXPECT_EQ(read.state, StatsRead::State::Read);
    EXPECT_EQ(read.stats, stats);
    EXPECT_EQ(ReadText(file), EncodeStats(stats));
}

TEST_F(StatsFolder, WhatIsNoStatisticsFileIsDamagedAndNeverWaitedFor)
{
    const fs::path file = folder_ / "statistics";
    // Each kind in the file's place; a FIFO that were opened would hang the
    // test (its time limit turns that into a failure).
    const std::function<void()> kinds[] = {
        [&] { WriteText(file, "zyurven-statistics 1\ngames 1 wins 2 streak 0 longest 0\n"); },
        [&] { WriteText(file, std::string(kMostStatsBytes + 1, 'x')); },
        [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
        [&] { fs::create_directory(file); },
        [&] { fs::create_symlink("/dev/zero", file); },
        [&] { fs::create_symlink("/dev/null", file); },
    };
    // remove_all is used because the previous kind may be a directory or a symlink; on a symlink
    // it removes the link, not its target.
    for (const auto& make : kinds) {
        fs::remove_all(file);
        make();
        // Inconsistent totals, a file one byte over kMostStatsBytes, a FIFO, a directory, and
        // links to device files must all read as Damaged.
        EXPECT_EQ(ReadStats(file).state, StatsRead::State::Damaged);
    }
    // Nor is any of them written over.
    fs::remove_all(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // WriteStats reports failure with a nonzero result. symlink_status checks the path itself
    // without following links, proving the FIFO was left in place.
    EXPECT_NE(WriteStats(file, GameStats{}), 0);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
    fs::remove_all(file);
    // A link to /dev/null is refused for writing as well.
    fs::create_symlink("/dev/null", file);
    EXPECT_NE(WriteStats(file, GameStats{}), 0);
}

}  // namespace
}  // namespace zyurven
