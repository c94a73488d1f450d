// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include "core/Rules.h"
#include "persist/SavedGame.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

namespace fs = std::filesystem;
using testing::RecordingOwner;

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t IntAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void PutIntAt(Bytes& bytes, std::size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

constexpr std::size_t SlotOffset(int group, int pile, int slot)
{
    return 6240 * group + 1248 * pile + 12 * slot;
}
constexpr std::size_t ShoeSlotOffset(int slot)
{
    return 37472 + 12 * slot;
}

class SavedGame : public ::testing::Test {
protected:
    RecordingOwner owner;
    Table table{owner};
    fs::path dir;

    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("zyurven-savedgame-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string PathOf(const char* name) const { return (dir / name).string(); }

    Bytes SaveBytes()
    {
        SaveGame(table, PathOf("probe.zvg"));
        return ReadFile(PathOf("probe.zvg"));
    }

    // A game with a bit of everything: moves, stock rows and a gathering.
    void PlaySomeMoves()
    {
        table.NewGame(1);
        ApplyMove(table, {InnerPiles, 3}, {StoragePile, 0});
        for (int i = 0; i < 14; ++i)
            ClickStock(table, owner);
    }
};

TEST_F(SavedGame, DealOneOnAFreshTableHasTheDocumentedLayout)
{
    table.NewGame(1);
    const Bytes bytes = SaveBytes();
    ASSERT_EQ(bytes.size(), 38728u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    const int32_t counts[8] = {1, 1, 1, 1, 10, 10, 10, 10};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(IntAt(bytes, 37440 + 4 * i), counts[i]);
    EXPECT_EQ(IntAt(bytes, 38720), 5);
    EXPECT_EQ(IntAt(bytes, 38724), 1);
    for (int slot = 0; slot < 104; ++slot)
        EXPECT_EQ(bytes[ShoeSlotOffset(slot) + 8], slot < 60 ? 1 : 0) << slot;
    for (int group : {1, 3, 4, 5})
        for (std::size_t i = SlotOffset(group, 0, 0); i < SlotOffset(group + 1, 0, 0); ++i)
            ASSERT_EQ(bytes[i], 0) << "group " << group << " offset " << i;
    // Slot 10 of each inner pile gave its card to the outer pile at the deal.
    for (int p = 0; p < 4; ++p) {
        const std::size_t given = SlotOffset(0, p, 10);
        EXPECT_EQ(bytes[given + 8], 0);
        EXPECT_EQ(IntAt(bytes, given), IntAt(bytes, SlotOffset(2, p, 0)));
        EXPECT_EQ(IntAt(bytes, given + 4), IntAt(bytes, SlotOffset(2, p, 0) + 4));
        EXPECT_EQ(bytes[SlotOffset(2, p, 0) + 8], 1);
    }
}

TEST_F(SavedGame, SaveLoadSaveIsByteIdenticalAndLoadKeepsUndoAndFlag)
{
    PlaySomeMoves();
    const Bytes first = SaveBytes();
    const UndoSnapshot undo = table.undo;

    RecordingOwner otherOwner;
    Table other(otherOwner);
    other.NewGame(555);
    other.gameModified = true;
    LoadGame(other, PathOf("probe.zvg"));
    EXPECT_TRUE(other.gameModified) << "the load command, not the file layer, clears the flag";
    EXPECT_EQ(other.dealNumber, 1);
    EXPECT_EQ(other.passesLeft, table.passesLeft);
    EXPECT_EQ(other.piles, table.piles);
    EXPECT_EQ(other.shoe.slots, table.shoe.slots);
    EXPECT_EQ(otherOwner.dealChanges, 1) << "only the NewGame above";

    SaveGame(other, PathOf("again.zvg"));
    EXPECT_EQ(ReadFile(PathOf("again.zvg")), first);
    EXPECT_EQ(table.undo.piles, undo.piles);
}

TEST_F(SavedGame, LongFilesLoadShortOnesFailAndLeaveTheGame)
{
    PlaySomeMoves();
    Bytes bytes = SaveBytes();
    bytes.resize(40000, 0xAB);
    WriteFile(PathOf("long.zvg"), bytes);
    Table loaded(owner);
    LoadGame(loaded, PathOf("long.zvg"));
    EXPECT_EQ(loaded.piles, table.piles);

    for (std::size_t size : {std::size_t{38727}, std::size_t{100}, std::size_t{0}}) {
        Table game(owner);
        game.NewGame(42);
        const PileGrid before = game.piles;
        WriteFile(PathOf("short.zvg"), Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size)));
        try {
            LoadGame(game, PathOf("short.zvg"));
            ADD_FAILURE() << size << " bytes loaded";
        } catch (const FileError& error) {
            EXPECT_STREQ(error.what(), "Stream read error");
        }
        EXPECT_EQ(game.piles, before);
        EXPECT_EQ(game.dealNumber, 42);
    }
}

TEST_F(SavedGame, ValuesPlayNeverProducesAreRefusedAndTheTableIsUntouched)
{
    table.NewGame(1);
    const Bytes good = SaveBytes();
    struct Case {
        const char* what;
        std::size_t offset;
        int32_t value;
    } cases[] = {
        {"six passes", 38720, 6},
        {"suit 4 on a present pile slot", SlotOffset(0, 0, 0), 4},
        {"suit -1 on a present pile slot", SlotOffset(2, 3, 0), -1},
        {"rank 13 on a present pile slot", SlotOffset(0, 2, 9) + 4, 13},
        {"rank -1 in a present shoe slot", ShoeSlotOffset(59) + 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        PutIntAt(bad, c.offset, c.value);
        WriteFile(PathOf("bad.zvg"), bad);
        Table game(owner);
        game.NewGame(42);
        const PileGrid before = game.piles;
        try {
            LoadGame(game, PathOf("bad.zvg"));
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(PathOf("bad.zvg")), std::string::npos) << text;
            EXPECT_NE(text.find("не является сохранённой игрой"), std::string::npos) << text;
        }
        EXPECT_EQ(game.piles, before);
        EXPECT_EQ(game.passesLeft, 5);
    }
}

TEST_F(SavedGame, StaleSlotsNegativePassesAndOddFlagsAreTakenAsTheyAre)
{
    table.NewGame(1);
    Bytes bytes = SaveBytes();
    PutIntAt(bytes, SlotOffset(5, 4, 103), 99);           // absent slot: stale value
    PutIntAt(bytes, ShoeSlotOffset(100) + 4, -7);         // absent shoe slot
    PutIntAt(bytes, 38720, -3);                           // passes below zero happen in play
    bytes[SlotOffset(0, 1, 0) + 8] = 7;                   // any non-zero flag is present
    bytes[SlotOffset(0, 1, 0) + 9] = 5;                   // reserved bytes travel with the slot
    WriteFile(PathOf("odd.zvg"), bytes);
    Table game(owner);
    LoadGame(game, PathOf("odd.zvg"));
    EXPECT_EQ(game.passesLeft, -3);
    EXPECT_EQ(game.piles[SpareGroup][4].slots[103].suit, 99);
    EXPECT_EQ(game.piles[InnerPiles][1].slots[0].present, 1);

    SaveGame(game, PathOf("resaved.zvg"));
    Bytes expected = bytes;
    expected[SlotOffset(0, 1, 0) + 8] = 1;
    EXPECT_EQ(ReadFile(PathOf("resaved.zvg")), expected);
}

TEST_F(SavedGame, OpeningAMissingFileNamesItAndTheReason)
{
    table.NewGame(9);
    const PileGrid before = table.piles;
    try {
        LoadGame(table, PathOf("missing.zvg"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + PathOf("missing.zvg") + "\". No such file or directory");
    }
    EXPECT_EQ(table.piles, before);
}

TEST_F(SavedGame, CreatingInAMissingFolderFails)
{
    table.NewGame(9);
    try {
        SaveGame(table, PathOf("no/such/folder.zvg"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + PathOf("no/such/folder.zvg") + "\". No such file or directory");
    }
}

TEST_F(SavedGame, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    table.NewGame(1);
    SaveGame(table, PathOf("game.zvg"));
    const Bytes old = ReadFile(PathOf("game.zvg"));
    table.NewGame(2);

    // A file size limit makes the write fail part-way, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    try {
        SaveGame(table, PathOf("game.zvg"));
    } catch (const FileError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(ReadFile(PathOf("game.zvg")), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1) << "the temporary file is removed";
}

TEST_F(SavedGame, AFullDeviceGivesAWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    table.NewGame(1);
    try {
        SaveGame(table, "/dev/full");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SavedGame, SavingThroughALinkReplacesTheFileItPointsTo)
{
    table.NewGame(1);
    SaveGame(table, PathOf("real.zvg"));
    fs::create_symlink(dir / "real.zvg", dir / "link.zvg");
    table.NewGame(2);
    SaveGame(table, PathOf("link.zvg"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.zvg"));
    EXPECT_EQ(IntAt(ReadFile(PathOf("real.zvg")), 38724), 2);
}

}  // namespace
}  // namespace zyurven
