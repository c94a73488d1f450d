// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every table play leaves loads again. Long random games and the winning
// lines of three deals are played as the window plays them (PlaySession), and
// the game is saved after every action and loaded back: gatherings, the end
// of the passes with cards left in the stock or none, clicks on the exhausted
// stock, undo and won tables all come by.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "PlaySession.h"
#include "core/Rules.h"
#include "core/TableInvariants.h"
#include "persist/SavedGame.h"

namespace zyurven {
namespace {

using tool::PlaySession;

// How often each kind of table came by.
struct Seen {
    int saves = 0;
    int gatherings = 0;
    int exhausted = 0;       // passesLeft 0 or less
    int belowZero = 0;       // passesLeft below 0 (the stock empty at the fifth gathering)
    int cardsLeftAtEnd = 0;  // passesLeft 0 with cards in the stock for good
    int undos = 0;
    int won = 0;  // every card on the foundations, the win not yet announced
    // What the rules on where cards started and on the passes look at:
    int firstPassRows = 0;  // 5 passes left, cards on the reserve row
    int laterPassRows = 0;  // 1 to 4 passes left, cards in the shoe and on the reserve row
    int lastPassRows = 0;   // ... 1 pass left
    int shoeWithHoles = 0;  // the shoe's cards not slots 0..n-1
    int outerRefilled = 0;  // an outer pile's bottom card another than the deal's
};

bool HasHoles(const Shoe& shoe)
{
    bool emptySeen = false;
    for (const Card& slot : shoe.slots) {
        if (slot.present && emptySeen)
            return true;
        emptySeen = emptySeen || !slot.present;
    }
    return false;
}

bool ReserveHasCards(const Table& table)
{
    for (int p = 0; p < kPilesPerGroup; ++p)
        if (table.HasCards({ReserveRow, p}))
            return true;
    return false;
}

bool OuterRefilled(const Table& table)
{
    for (int p = 0; p < 4; ++p) {
        const Pile& outer = table.piles[OuterPiles][p];
        const Card& dealt = table.shoe.slots[93 - 11 * p];
        if (outer.Count() > 0 && (outer.slots[0].suit != dealt.suit || outer.slots[0].rank != dealt.rank))
            return true;
    }
    return false;
}

bool AllOnFoundations(const Table& table)
{
    int cards = 0;
    for (const Pile& pile : table.piles[Foundations])
        cards += pile.Count();
    return cards == 2 * kSuitCount * kRankCount;
}

// Saves the session's table, loads it into a fresh one and compares.
void SaveAndLoad(const PlaySession& session, Seen& seen)
{
    const Table& table = session.table();
    std::array<uint8_t, kSavedGameSize> bytes{};
    EncodeSavedGame(table, bytes);

    std::ostringstream messages;
    PlaySession other(messages);
    other.NewGame(12345);
    try {
        DecodeSavedGame(other.tableToArrange(), bytes, "played.zvg");
    } catch (const FileError& error) {
        FAIL() << error.what() << " (fault " << static_cast<int>(FindTableFault(table)) << ", deal " << table.dealNumber
               << ", passes " << table.passesLeft << ")";
    }
    const Table& loaded = other.table();
    ASSERT_EQ(loaded.piles, table.piles);
    ASSERT_EQ(loaded.pileCounts, table.pileCounts);
    ASSERT_EQ(loaded.shoe.slots, table.shoe.slots);
    ASSERT_EQ(loaded.passesLeft, table.passesLeft);
    ASSERT_EQ(loaded.dealNumber, table.dealNumber);

    ++seen.saves;
    seen.exhausted += table.passesLeft <= 0;
    seen.belowZero += table.passesLeft < 0;
    seen.cardsLeftAtEnd += table.passesLeft == 0 && table.shoe.HasCards();
    seen.won += AllOnFoundations(table);
    const bool rows = ReserveHasCards(table);
    seen.firstPassRows += table.passesLeft == 5 && rows;
    seen.laterPassRows += table.passesLeft >= 1 && table.passesLeft <= 4 && rows && table.shoe.HasCards();
    seen.lastPassRows += table.passesLeft == 1 && rows && table.shoe.HasCards();
    seen.shoeWithHoles += HasHoles(table.shoe);
    seen.outerRefilled += OuterRefilled(table);
}

// The 18 piles of the board.
std::vector<PileRef> BoardPiles()
{
    std::vector<PileRef> piles;
    for (int group = 0; group < 5; ++group)
        for (int index = 0; index < kPilesPerGroup; ++index)
            if (tool::IsBoardPile({group, index}))
                piles.push_back({group, index});
    return piles;
}

// One action of a player who knows the rules but not the game: a legal move
// (more often one onto a foundation), a stock click or undo.
void PlayRandomAction(PlaySession& session, std::mt19937& random, Seen& seen)
{
    static const std::vector<PileRef> board = BoardPiles();
    const Table& table = session.table();
    const int32_t passesBefore = table.passesLeft;
    const bool shoeWasEmpty = !table.shoe.HasCards();

    const auto roll = random() % 100;
    if (roll < 8) {
        seen.undos += session.undoAvailable();
        session.Undo();
        return;
    }
    if (roll < 60) {
        std::vector<std::pair<PileRef, PileRef>> moves;
        for (PileRef from : board)
            for (PileRef to : board)
                if (CanPick(table, from) && CanMove(table, from, to))
                    for (int weight = to.group == Foundations ? 4 : 1; weight > 0; --weight)
                        moves.push_back({from, to});
        if (!moves.empty()) {
            const auto& [from, to] = moves[random() % moves.size()];
            session.ClickPile(from);
            session.ClickPile(to);
            return;
        }
    }
    session.ClickStockPlace();
    seen.gatherings += shoeWasEmpty && session.table().passesLeft == passesBefore - 1;
}

TEST(PlayedGames, EverySaveOfLongRandomGamesLoadsBack)
{
    Seen seen;
    std::ostringstream messages;
    for (uint32_t game = 1; game <= 40; ++game) {
        SCOPED_TRACE(game);
        std::mt19937 random(game);
        PlaySession session(messages);
        session.NewGame(static_cast<int32_t>(game * 7919));
        for (int action = 0; action < 500; ++action) {
            PlayRandomAction(session, random, seen);
            SaveAndLoad(session, seen);
            if (HasFatalFailure())
                return;
        }
    }
    // The random games must have come by what they are here for.
    EXPECT_GT(seen.gatherings, 200);
    EXPECT_GT(seen.exhausted, 1000);
    EXPECT_GT(seen.cardsLeftAtEnd, 100);
    EXPECT_GT(seen.undos, 1000);
    EXPECT_GT(seen.firstPassRows, 500);
    EXPECT_GT(seen.laterPassRows, 3000);
    EXPECT_GT(seen.lastPassRows, 1000);
    EXPECT_GT(seen.shoeWithHoles, 5000);
    EXPECT_GT(seen.outerRefilled, 5000);
}

std::vector<tool::Action> WinningLine(const char* name)
{
    std::ifstream in(std::filesystem::path(ZYURVEN_FIXTURES) / name);
    std::stringstream script;
    script << in.rdbuf();
    const tool::ParseResult parsed = tool::ParseScript(script.str());
    EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.error;
    return parsed.actions;
}

// The winning lines, saved after every action. Wherever the stock and the
// reserve row are empty on the way, a branch clicks the exhausted stock on
// past the end of the passes, below zero.
TEST(PlayedGames, WinningLinesAndClicksOnTheEmptyStockLoadBack)
{
    Seen seen;
    std::ostringstream messages;
    for (const char* name : {"winning-deal-22.txt", "winning-deal-256.txt", "winning-deal-354.txt"}) {
        SCOPED_TRACE(name);
        PlaySession session(messages);
        for (const tool::Action& action : WinningLine(name)) {
            session.Run(action);
            SaveAndLoad(session, seen);
            const Table& table = session.table();
            bool reserveEmpty = true;
            for (int p = 0; p < kPilesPerGroup; ++p)
                reserveEmpty = reserveEmpty && !table.HasCards({ReserveRow, p});
            if (!table.shoe.HasCards() && reserveEmpty && !AllOnFoundations(table)) {
                std::array<uint8_t, kSavedGameSize> bytes{};
                EncodeSavedGame(table, bytes);
                PlaySession branch(messages);
                DecodeSavedGame(branch.tableToArrange(), bytes, "branch.zvg");
                for (int click = 0; click < 8; ++click) {
                    branch.ClickStockPlace();
                    SaveAndLoad(branch, seen);
                }
            }
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(AllOnFoundations(session.table()));

        // A won table saved and loaded is still won: the next click says so.
        std::array<uint8_t, kSavedGameSize> bytes{};
        EncodeSavedGame(session.table(), bytes);
        std::ostringstream shown;
        PlaySession loaded(shown);
        loaded.NewGame(1);
        DecodeSavedGame(loaded.tableToArrange(), bytes, "won.zvg");
        loaded.ClickStockPlace();
        EXPECT_NE(shown.str().find("Вы успешно разложили пасьянс!"), std::string::npos) << shown.str();
    }
    EXPECT_EQ(seen.won, 3);
    EXPECT_GT(seen.belowZero, 10);
}

// A real file now and then: the same bytes go through SaveGame and LoadGame.
TEST(PlayedGames, SavedFilesOfAGameLoadBack)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
        ("zyurven-played-" + std::to_string(::getpid()) + ".zvg");
    std::ostringstream messages;
    std::mt19937 random(99);
    Seen seen;
    PlaySession session(messages);
    session.NewGame(4242);
    for (int action = 0; action < 400; ++action) {
        PlayRandomAction(session, random, seen);
        if (action % 40 != 0)
            continue;
        session.Save(file.string());
        PlaySession other(messages);
        other.Load(file.string());
        EXPECT_EQ(other.table().piles, session.table().piles);
        EXPECT_EQ(other.table().shoe.slots, session.table().shoe.slots);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zyurven
