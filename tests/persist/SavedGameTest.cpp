// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/PileKinds.h"
#include "core/Rules.h"
#include "persist/SavedGame.h"
#include "support/FifoSwap.h"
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

// The user that tests of permissions run as: nobody when the tests run as
// root (whom permissions do not stop), else ourselves.
constexpr uid_t kNobody = 65534;
uid_t Player()
{
    return ::geteuid() == 0 ? kNobody : ::geteuid();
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
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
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

// ---------------------------------------------------------------- loading

const char* const kNotASavedGame =
    "Файл \"%s\" не является сохранённой игрой пасьянса или повреждён: в нём недопустимые значения. "
    "Игра не загружена";

// A text with %s for the file's path.
std::string WithPath(const char* text, const std::string& path)
{
    std::string out = text;
    const std::size_t at = out.find("%s");
    return at == std::string::npos ? out : out.replace(at, 2, path);
}

// The bytes of `good` with one change.
using Change = std::function<void(Bytes&)>;

Change SetInt(std::size_t offset, int32_t value)
{
    return [=](Bytes& b) { PutIntAt(b, offset, value); };
}

Change SetByte(std::size_t offset, uint8_t value)
{
    return [=](Bytes& b) { b[offset] = value; };
}

struct LoadCase {
    const char* name;
    // Makes the file from the bytes of a game in its second pass and
    // answers its path.
    std::function<std::string(const fs::path& dir, const Bytes& good)> make;
    const char* error;  // nullptr: the file loads
};

std::function<std::string(const fs::path&, const Bytes&)> Changed(const Change& change)
{
    return [change](const fs::path& dir, const Bytes& good) {
        Bytes bytes = good;
        change(bytes);
        WriteFile(dir / "changed.zvg", bytes);
        return (dir / "changed.zvg").string();
    };
}

std::function<std::string(const fs::path&, const Bytes&)> Fixed(const char* path)
{
    return [path](const fs::path&, const Bytes&) { return std::string(path); };
}

// In the game of PlaySomeMoves: inner pile 0 holds ten cards, shoe slots
// 0..51 are present, and reserve piles 0..3 one card each.
const LoadCase kLoadCases[] = {
    {"as saved", Changed([](Bytes&) {}), nullptr},
    {"extra bytes after the game", Changed([](Bytes& b) { b.resize(40000, 0xAB); }), nullptr},
    {"a present flag of 7", Changed(SetByte(SlotOffset(0, 1, 0) + 8, 7)), nullptr},
    {"reserved bytes that are not 0", Changed([](Bytes& b) {
         b[SlotOffset(0, 1, 0) + 9] = 5;
         b[ShoeSlotOffset(3) + 11] = 0xFF;
         b[SlotOffset(5, 4, 103) + 10] = 1;
     }),
     nullptr},

    {"38727 bytes", Changed([](Bytes& b) { b.resize(38727); }), "Stream read error"},
    {"an empty file", Changed([](Bytes& b) { b.clear(); }), "Stream read error"},
    {"no such file", Fixed("/nonexistent/game.zvg"), "Cannot open file \"%s\". No such file or directory"},
    {"a folder", [](const fs::path& dir, const Bytes&) { return dir.string(); },
     "Cannot open file \"%s\". Is a directory"},
    {"a FIFO",
     [](const fs::path& dir, const Bytes&) {
         const fs::path fifo = dir / "fifo.zvg";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo.string();
     },
     "Cannot open file \"%s\". Operation not supported"},
    {"/dev/zero", Fixed("/dev/zero"), "Cannot open file \"%s\". Operation not supported"},
    {"a link to /dev/zero",
     [](const fs::path& dir, const Bytes&) {
         fs::create_symlink("/dev/zero", dir / "zero.zvg");
         return (dir / "zero.zvg").string();
     },
     "Cannot open file \"%s\". Operation not supported"},

    {"38728 zero bytes", Changed([](Bytes& b) { std::fill(b.begin(), b.end(), 0); }), kNotASavedGame},
    {"a sparse file of 2 GiB",
     [](const fs::path& dir, const Bytes&) {
         const fs::path sparse = dir / "sparse.zvg";
         WriteFile(sparse, {});
         fs::resize_file(sparse, std::uintmax_t{1} << 31);
         return sparse.string();
     },
     kNotASavedGame},
    {"six passes", Changed(SetInt(38720, 6)), kNotASavedGame},
    {"passes below zero with cards in the stock", Changed(SetInt(38720, -1)), kNotASavedGame},
    {"deal number 0", Changed(SetInt(38724, 0)), kNotASavedGame},
    {"another deal number", Changed(SetInt(38724, 2)), kNotASavedGame},
    {"suit 4 on a present pile slot", Changed(SetInt(SlotOffset(0, 0, 0), 4)), kNotASavedGame},
    {"suit -1 on a present pile slot", Changed(SetInt(SlotOffset(2, 3, 0), -1)), kNotASavedGame},
    {"rank 13 in an absent pile slot", Changed(SetInt(SlotOffset(0, 2, 50) + 4, 13)), kNotASavedGame},
    {"rank -1 in a present shoe slot", Changed(SetInt(ShoeSlotOffset(40) + 4, -1)), kNotASavedGame},
    {"another card in an absent shoe slot", Changed(SetInt(ShoeSlotOffset(100) + 4, 12)), kNotASavedGame},
    {"103 cards: a pile's top card gone", Changed(SetByte(SlotOffset(0, 0, 9) + 8, 0)), kNotASavedGame},
    {"105 cards: an absent shoe slot present", Changed(SetByte(ShoeSlotOffset(100) + 8, 1)), kNotASavedGame},
    {"a card three times", Changed(SetInt(SlotOffset(0, 0, 9) + 4, 11)), kNotASavedGame},
    {"a gap in a pile", Changed(SetByte(SlotOffset(0, 0, 5) + 8, 0)), kNotASavedGame},
    {"a card in the spare group", Changed(SetByte(SlotOffset(5, 2, 0) + 8, 1)), kNotASavedGame},
    {"a card on a fifth foundation", Changed(SetByte(SlotOffset(1, 4, 0) + 8, 1)), kNotASavedGame},
    {"an outer counter one too high", Changed(SetInt(37440 + 4 * 2, 2)), kNotASavedGame},
    {"an inner counter of -1", Changed(SetInt(37440 + 4 * 5, -1)), kNotASavedGame},
};

TEST_F(SavedGame, EveryKindOfFileLoadsOrIsRefusedLeavingTheGame)
{
    PlaySomeMoves();
    const Bytes good = SaveBytes();
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / std::to_string(&c - kLoadCases);
        fs::create_directories(caseDir);
        const std::string path = c.make(caseDir, good);

        Table game(owner);
        game.NewGame(42);
        const Table before = game;
        try {
            LoadGame(game, path);
            EXPECT_EQ(c.error, nullptr) << "loaded";
            EXPECT_EQ(game.piles, table.piles);
            EXPECT_EQ(game.shoe.slots, table.shoe.slots);
            EXPECT_EQ(game.pileCounts, table.pileCounts);
            EXPECT_EQ(game.passesLeft, table.passesLeft);
            EXPECT_EQ(game.dealNumber, 1);
            // Saved again: the game's own bytes, flags as 1 and reserved bytes as 0.
            SaveGame(game, PathOf("resaved.zvg"));
            EXPECT_EQ(ReadFile(PathOf("resaved.zvg")), good);
        } catch (const FileError& error) {
            ASSERT_NE(c.error, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()), WithPath(c.error, path));
            EXPECT_EQ(game.piles, before.piles);
            EXPECT_EQ(game.shoe.slots, before.shoe.slots);
            EXPECT_EQ(game.pileCounts, before.pileCounts);
            EXPECT_EQ(game.passesLeft, before.passesLeft);
            EXPECT_EQ(game.dealNumber, 42);
        }
    }
}

// ---------------------------------------------------------------- forged games

// Small edits of real saves that no play leads to. Each starts from a game
// played by the rules, saved; the edit keeps every card twice, the piles
// without gaps, the counters right and the shoe the deal's shuffle.
struct Forgery {
    const char* name;
    std::function<void(Table&, RecordingOwner&)> play;
    Change edit;
};

// Clicks through the first pass, taking a card off the reserve row whenever
// one can go somewhere, and gathers once: the shoe then has holes.
void PlayIntoTheSecondPass(Table& table, RecordingOwner& owner)
{
    table.NewGame(3);
    int taken = 0;
    while (table.passesLeft == 5) {
        ClickStock(table, owner);
        for (int p = 0; p < 5; ++p)
            for (int group : {Foundations, OuterPiles, StoragePile})
                for (int target = 0; target < kPileKinds[group].inPlay; ++target)
                    if (table.HasCards({ReserveRow, p}) && CanMove(table, {ReserveRow, p}, {group, target})) {
                        ApplyMove(table, {ReserveRow, p}, {group, target});
                        ++taken;
                    }
    }
    ASSERT_GT(taken, 0);
    ASSERT_EQ(table.passesLeft, 4);
    ASSERT_LT(table.shoe.Count(), 56);
}

// A deal whose shoe slot 0 holds a card of `rank`.
int32_t DealWithSlotZero(int32_t rank)
{
    for (int32_t deal = 1;; ++deal) {
        Shoe shoe;
        shoe.Shuffle(deal);
        if (shoe.slots[0].rank == rank)
            return deal;
    }
}

void SwapSlots(Bytes& bytes, std::size_t a, std::size_t b)
{
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(a),
                     bytes.begin() + static_cast<std::ptrdiff_t>(a + 12),
                     bytes.begin() + static_cast<std::ptrdiff_t>(b));
}

// Moves the card of shoe slot 0 onto the bottom of an empty pile.
Change SlotZeroOnto(int group)
{
    return [group](Bytes& b) {
        std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(ShoeSlotOffset(0)), 12,
                    b.begin() + static_cast<std::ptrdiff_t>(SlotOffset(group, 0, 0)));
        b[ShoeSlotOffset(0) + 8] = 0;
    };
}

const Forgery kForgeries[] = {
    {"a fresh deal with 4 passes left", [](Table& t, auto&) { t.NewGame(1); }, SetInt(38720, 4)},
    {"a fresh deal with 3 passes left", [](Table& t, auto&) { t.NewGame(1); }, SetInt(38720, 3)},
    {"a fresh deal with 2 passes left", [](Table& t, auto&) { t.NewGame(1); }, SetInt(38720, 2)},
    {"a fresh deal with 1 pass left", [](Table& t, auto&) { t.NewGame(1); }, SetInt(38720, 1)},
    {"5 passes left on a shoe with holes", PlayIntoTheSecondPass, SetInt(38720, 5)},
    {"two reserve piles exchanged after one click",
     [](Table& t, RecordingOwner& owner) {
         t.NewGame(1);
         ClickStock(t, owner);
         ASSERT_NE(t.piles[ReserveRow][0].slots[0], t.piles[ReserveRow][1].slots[0]);
     },
     [](Bytes& b) { SwapSlots(b, SlotOffset(4, 0, 0), SlotOffset(4, 1, 0)); }},
    {"two outer piles' bottom cards exchanged", [](Table& t, auto&) { t.NewGame(1); },
     [](Bytes& b) { SwapSlots(b, SlotOffset(2, 0, 0), SlotOffset(2, 1, 0)); }},
    {"an Ace from shoe slot 0 on the storage pile of a fresh deal",
     [](Table& t, auto&) { t.NewGame(DealWithSlotZero(kAce)); }, SlotZeroOnto(StoragePile)},
    {"a King from shoe slot 0 on a foundation of a fresh deal",
     [](Table& t, auto&) { t.NewGame(DealWithSlotZero(kKing)); }, SlotZeroOnto(Foundations)},
};

TEST_F(SavedGame, ForgedGamesAreRefusedLeavingTheGame)
{
    for (const Forgery& forgery : kForgeries) {
        SCOPED_TRACE(forgery.name);
        forgery.play(table, owner);
        if (HasFatalFailure())
            return;
        const Bytes real = SaveBytes();
        Table game(owner);
        game.NewGame(42);
        const Table before = game;
        LoadGame(game, PathOf("probe.zvg"));  // the real game loads

        Bytes forged = real;
        forgery.edit(forged);
        ASSERT_NE(forged, real);
        WriteFile(PathOf("forged.zvg"), forged);
        game = before;
        try {
            LoadGame(game, PathOf("forged.zvg"));
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), WithPath(kNotASavedGame, PathOf("forged.zvg")));
        }
        EXPECT_TRUE(game.piles == before.piles && game.shoe.slots == before.shoe.slots &&
                    game.pileCounts == before.pileCounts && game.passesLeft == before.passesLeft &&
                    game.dealNumber == 42)
            << "the game changed";
    }
}

// ---------------------------------------------------------------- saving

// Runs `save` in a child process as the Player() and answers its error text
// ("" when it saved).
std::string SavedAsPlayer(const std::function<void()>& save)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result = "cannot become nobody";
        } else {
            try {
                save();
            } catch (const FileError& error) {
                result = error.what();
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

struct SaveCase {
    const char* name;
    // Prepares the target in `dir` and answers its path.
    std::function<std::string(const fs::path& dir)> prepare;
    const char* error;  // nullptr: saved
    // Afterwards, in the parent.
    std::function<void(const fs::path& dir, const std::string& path)> check = nullptr;
    // Saved by the Player() in a folder of theirs.
    bool asPlayer = false;
    // Run only as root, who may make someone else's file and write a
    // read-only one.
    bool rootOnly = false;
};

std::string OldFile(const fs::path& dir, fs::perms perms, uid_t owner = ::geteuid(), gid_t group = ::getegid())
{
    const fs::path old = dir / "game.zvg";
    WriteFile(old, Bytes(100, 0x55));
    EXPECT_EQ(::chown(old.c_str(), owner, group), 0);
    fs::permissions(old, perms);
    return old.string();
}

void IsTheGame(const fs::path&, const std::string& path)
{
    const Bytes bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), kSavedGameSize);
    EXPECT_EQ(IntAt(bytes, 38724), 7);
}

void IsTheOldFile(const fs::path&, const std::string& path)
{
    EXPECT_EQ(ReadFile(path), Bytes(100, 0x55));
}

// Nothing but the target is left in the folder.
void OnlyTheTarget(const fs::path& dir, const std::string& path)
{
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path(), fs::path(path)) << "left behind";
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info;
}

const SaveCase kSaveCases[] = {
    {"a new file", [](const fs::path& dir) { return (dir / "new.zvg").string(); }, nullptr,
     [](const fs::path& dir, const std::string& path) {
         IsTheGame(dir, path);
         OnlyTheTarget(dir, path);
         const mode_t mask = ::umask(0);
         ::umask(mask);
         EXPECT_EQ(StatOf(path).st_mode & 07777, 0666 & ~mask);
     }},
    {"someone else's file, mode 0640, kept theirs",
     [](const fs::path& dir) { return OldFile(dir, fs::perms(0640), kNobody, kNobody); }, nullptr,
     [](const fs::path& dir, const std::string& path) {
         IsTheGame(dir, path);
         OnlyTheTarget(dir, path);
         const struct stat info = StatOf(path);
         EXPECT_EQ(info.st_mode & 07777, 0640u);
         EXPECT_EQ(info.st_uid, kNobody);
         EXPECT_EQ(info.st_gid, kNobody);
     },
     false, true},
    {"a read-only file, for root, who may write it", [](const fs::path& dir) { return OldFile(dir, fs::perms(0444)); },
     nullptr,
     [](const fs::path& dir, const std::string& path) {
         IsTheGame(dir, path);
         EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
     },
     false, true},
    {"a read-only file, for its owner", [](const fs::path& dir) { return OldFile(dir, fs::perms(0444), Player()); },
     "Cannot create file \"%s\". Permission denied", IsTheOldFile, true},
    {"a writable file in a folder its owner cannot write",
     [](const fs::path& dir) {
         std::string path = OldFile(dir, fs::perms(0644), Player());
         fs::permissions(dir, fs::perms(0555));
         return path;
     },
     nullptr,
     [](const fs::path& dir, const std::string& path) {
         IsTheGame(dir, path);
         OnlyTheTarget(dir, path);
     },
     true},
    {"a new file in a folder its owner cannot write",
     [](const fs::path& dir) {
         fs::permissions(dir, fs::perms(0555));
         return (dir / "new.zvg").string();
     },
     "Cannot create file \"%s\". Permission denied",
     [](const fs::path& dir, const std::string&) { EXPECT_TRUE(fs::is_empty(dir)); }, true},
    {"through a link",
     [](const fs::path& dir) {
         const std::string real = OldFile(dir, fs::perms(0600));
         fs::create_symlink(real, dir / "link.zvg");
         return (dir / "link.zvg").string();
     },
     nullptr,
     [](const fs::path& dir, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         IsTheGame(dir, (dir / "game.zvg").string());
         EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
     }},
    {"in a missing folder", [](const fs::path& dir) { return (dir / "no/such/folder.zvg").string(); },
     "Cannot create file \"%s\". No such file or directory"},
    {"a folder", [](const fs::path& dir) { return dir.string(); }, "Cannot create file \"%s\". Is a directory"},
    {"a FIFO",
     [](const fs::path& dir) {
         EXPECT_EQ(::mkfifo((dir / "fifo.zvg").c_str(), 0600), 0);
         return (dir / "fifo.zvg").string();
     },
     "Cannot create file \"%s\". Operation not supported",
     [](const fs::path&, const std::string& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
    {"/dev/null, written straight through", [](const fs::path&) { return std::string("/dev/null"); }, nullptr,
     [](const fs::path&, const std::string& path) { EXPECT_TRUE(fs::is_character_file(path)); }},
    {"/dev/full", [](const fs::path&) { return std::string("/dev/full"); }, "Stream write error",
     [](const fs::path&, const std::string& path) { EXPECT_TRUE(fs::is_character_file(path)); }},
};

TEST_F(SavedGame, EveryKindOfTargetIsWrittenOrRefusedAsTheSystemWould)
{
    table.NewGame(7);
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        const fs::path caseDir = dir / std::to_string(&c - kSaveCases);
        fs::create_directories(caseDir);
        if (c.asPlayer) {
            ASSERT_EQ(::chown(caseDir.c_str(), Player(), ::getegid()), 0);
        }
        const std::string path = c.prepare(caseDir);

        const auto save = [&] { SaveGame(table, path); };
        std::string error;
        if (c.asPlayer) {
            error = SavedAsPlayer(save);
        } else {
            try {
                save();
            } catch (const FileError& e) {
                error = e.what();
            }
        }
        EXPECT_EQ(error, c.error ? WithPath(c.error, path) : std::string());
        if (c.check)
            c.check(caseDir, path);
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

// A save killed part-way (here by the signal a file-size limit sends to a
// process that does not ignore it) leaves the old file, and no temporary file
// where the file system has unnamed ones.
TEST_F(SavedGame, ASaveKilledPartWayLeavesTheOldFileAndNothingElse)
{
    const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "no unnamed files here: a killed save leaves its hidden temporary file";
    ::close(probe);

    table.NewGame(1);
    SaveGame(table, PathOf("game.zvg"));
    const Bytes old = ReadFile(PathOf("game.zvg"));
    table.NewGame(2);
    for (const char* name : {"game.zvg", "new.zvg"}) {
        SCOPED_TRACE(name);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveGame(table, PathOf(name));
            } catch (const FileError&) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(ReadFile(PathOf("game.zvg")), old);
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(dir))
            left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<fs::path>{"game.zvg"});
    }
}

}  // namespace
}  // namespace zyurven

namespace zyurven {
namespace {

// ---------------------------------------------------------------- names and leftovers

std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Names up to the file system's limit: a save over such a file needs a
// temporary name beside it that fits too.
TEST_F(SavedGame, NamesUpToTheLongestAreSavedOverAgain)
{
    std::string cyrillic;  // two bytes a letter: cut short, a name keeps whole letters
    while (cyrillic.size() < 250)
        cyrillic += "я";
    const std::string names[] = {
        std::string(251, 'a') + ".zvg",  // 255 bytes, the limit
        std::string(244, 'b') + ".zvg",  // 248
        cyrillic + ".zvg",               // 254
        "." + std::string(254, 'c'),     // a hidden one
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path caseDir = dir / std::to_string(&name - names);
        fs::create_directories(caseDir);
        const std::string path = (caseDir / name).string();
        for (int32_t deal : {5, 6, 7}) {
            table.NewGame(deal);
            ASSERT_NO_THROW(SaveGame(table, path));
            EXPECT_EQ(IntAt(ReadFile(path), 38724), deal);
        }
        EXPECT_EQ(Entries(caseDir), std::vector<std::string>{name});
    }
}

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kAuditArch = 0;
#endif

// From now on the process is killed at its first rename: a save dies between
// making its new file beside the target and giving it the target's name.
bool DieAtTheNextRename()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_rename
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 3, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return kAuditArch != 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Saves in a child process that is killed at the rename; answers whether it was.
bool SaveKilledAtTheRename(const Table& table, const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DieAtTheNextRename())
            ::_exit(2);
        try {
            SaveGame(table, path);
        } catch (const FileError&) {
        }
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

// A save killed after its new file got a name beside the target leaves that
// file; the next save over the same target clears it, and only what is
// provably such a leftover: a regular file of ours, named for this target,
// that no save still writes.
TEST_F(SavedGame, TheNextSaveClearsTheLeftoversOfKilledSaves)
{
    const std::string longName = std::string(251, 'l') + ".zvg";
    for (const std::string& name : {std::string("game.zvg"), longName}) {
        SCOPED_TRACE(name.size());
        const fs::path caseDir = dir / std::to_string(name.size());
        fs::create_directories(caseDir);
        const std::string path = (caseDir / name).string();
        table.NewGame(1);
        SaveGame(table, path);
        const Bytes old = ReadFile(path);

        table.NewGame(2);
        ASSERT_TRUE(SaveKilledAtTheRename(table, path)) << "the save was not killed at its rename";
        EXPECT_EQ(ReadFile(path), old) << "a killed save never touches the old file";
        std::vector<std::string> entries = Entries(caseDir);
        ASSERT_EQ(entries.size(), 2u) << "a leftover";
        // Two more of that pattern, as more killed saves would leave them.
        const std::string leftover = entries[0] == name ? entries[1] : entries[0];
        for (const char* letters : {"Zz0009", "a1B2c3"})
            fs::copy_file(caseDir / leftover, caseDir / (leftover.substr(0, leftover.size() - 6) + letters));

        // What is not ours to clear: another target's, a folder, a link, a
        // file of another name's pattern.
        const std::string hidden = "." + name.substr(0, name.size() > 200 ? 200 : name.size());
        fs::create_directory(caseDir / (hidden + "-dirabc"));
        fs::create_symlink(path, caseDir / (hidden + "-lnkabc"));
        WriteFile(caseDir / ".other.zvg-abcdef", Bytes(10, 1));
        WriteFile(caseDir / (hidden + "-abc"), Bytes(10, 1));
        const std::vector<std::string> notOurs = Entries(caseDir);

        table.NewGame(3);
        SaveGame(table, path);
        EXPECT_EQ(IntAt(ReadFile(path), 38724), 3);
        std::vector<std::string> left = Entries(caseDir);
        EXPECT_EQ(left.size(), notOurs.size() - 3) << "the three leftovers are gone";
        for (const std::string& entry : left)
            EXPECT_NE(std::find(notOurs.begin(), notOurs.end(), entry), notOurs.end()) << entry;
    }
}

// A leftover of our pattern that is someone else's, or that a running save
// still writes (it holds it locked), stays.
TEST_F(SavedGame, LeftoversOfOthersAndOfRunningSavesStay)
{
    table.NewGame(1);
    const std::string path = PathOf("game.zvg");
    SaveGame(table, path);
    ASSERT_TRUE(SaveKilledAtTheRename(table, path));
    std::vector<std::string> before = Entries(dir);
    ASSERT_EQ(before.size(), 2u);
    const fs::path leftover = dir / (before[0] == "game.zvg" ? before[1] : before[0]);

    // Still written: a process holds the leftover locked.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_CLOEXEC);
        const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'l' : '-';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &locked, 1);
        ::pause();
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'l');
    SaveGame(table, path);
    EXPECT_TRUE(fs::exists(leftover)) << "a save in progress lost its file";
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    if (::geteuid() == 0) {
        // Someone else's.
        ASSERT_EQ(::chown(leftover.c_str(), kNobody, kNobody), 0);
        SaveGame(table, path);
        EXPECT_TRUE(fs::exists(leftover)) << "another user's file was removed";
        ASSERT_EQ(::chown(leftover.c_str(), 0, 0), 0);
    }
    SaveGame(table, path);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"game.zvg"});
}

// ---------------------------------------------------------------- a file swapped under the loader

// A FIFO swapped in between a look at the file and its open: the loader opens
// only what it looked at, so the FIFO is never opened (nothing waits on it,
// nothing that waits for a reader is woken), and every load takes the whole
// game or refuses the FIFO.
TEST_F(SavedGame, AFileSwappedWithAFifoWhileLoadingIsNeverOpened)
{
    PlaySomeMoves();
    SaveBytes();
    const std::string path = PathOf("probe.zvg");
    testing::FifoSwap swap(path);
    ASSERT_TRUE(swap.ready());
    std::atomic<int> progress{0};
    swap.Start(progress);
    int loaded = 0;
    int refused = 0;
    for (int i = 0; i < 20000 && !swap.caughtWaiting(); ++i, ++progress) {
        Table game(owner);
        try {
            LoadGame(game, path);
            ++loaded;
            ASSERT_TRUE(game.piles == table.piles);
        } catch (const FileError& error) {
            ++refused;
            ASSERT_EQ(std::string(error.what()), WithPath("Cannot open file \"%s\". Operation not supported", path));
        }
    }
    swap.Stop();
    EXPECT_FALSE(swap.caughtWaiting()) << "a load waited for a writer of the FIFO";
    EXPECT_EQ(swap.FifoOpens(), 0) << "the FIFO was opened";
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(swap.swaps(), 1000);
}

}  // namespace
}  // namespace zyurven
