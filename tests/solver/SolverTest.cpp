// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's verdicts against a plain search of the engine itself on small
// tables, where every position can be visited; hand-made tables; the budget,
// cancelling and progress; the kept winning deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

#include "PlayScript.h"
#include "PlaySession.h"
#include "Referee.h"
#include "Script.h"
#include "Solver.h"
#include "core/LegalActions.h"
#include "core/Rules.h"
#include "core/SilentNotifications.h"
#include "core/Stock.h"
#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven::solver {
namespace {

using zyurven::testing::ClearTable;
using zyurven::testing::Put;

constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;

// The n-th card a foundation takes of one suit: King down to Ace, twice.
Card FoundationCard(int suit, int n)
{
    return Card{suit, kKing - n % kRankCount, 1, {0, 0, 0}};
}

void FillFoundation(Table& table, int foundation, int suit, int count)
{
    for (int i = 0; i < count; ++i)
        table.PushCard({Foundations, foundation}, FoundationCard(suit, i));
}

// A table with the given number of cards of each suit on the foundations,
// taken from the deal: each card a foundation holds leaves its place on the
// table (a random one of its two copies), the piles closing up over it.
void ThinnedDeal(Table& table, int32_t deal, std::array<int, 4> onFoundations, int passes, std::mt19937& random)
{
    table.NewGame(deal);
    table.passesLeft = passes;
    for (int suit = 0; suit < kSuitCount; ++suit) {
        for (int n = 0; n < onFoundations[static_cast<std::size_t>(suit)]; ++n) {
            const Card card = FoundationCard(suit, n);
            // Every present copy of the card on the board's piles and in the shoe.
            std::vector<Card*> copies;
            for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
                for (Pile& pile : table.piles[static_cast<std::size_t>(group)])
                    for (Card& slot : pile.slots)
                        if (slot.present && slot.suit == card.suit && slot.rank == card.rank)
                            copies.push_back(&slot);
            for (Card& slot : table.shoe.slots)
                if (slot.present && slot.suit == card.suit && slot.rank == card.rank)
                    copies.push_back(&slot);
            ASSERT_FALSE(copies.empty());
            copies[random() % copies.size()]->present = 0;
            table.PushCard({Foundations, suit}, card);
        }
    }
    for (auto& group : table.piles)
        for (Pile& pile : group) {
            std::vector<Card> left;
            for (const Card& slot : pile.slots)
                if (slot.present)
                    left.push_back(slot);
            for (Card& slot : pile.slots)
                slot.present = 0;
            for (std::size_t i = 0; i < left.size(); ++i)
                pile.slots[i] = left[i];
        }
}

// The last `left` cards of one suit (all four others' cards, and the rest of
// it, on the foundations) laid out at random: on the inner piles, the outer
// piles and the storage pile, and in the stock in their own slots.
void ScatteredSuit(Table& table, int suit, int left, int passes, std::mt19937& random)
{
    ClearTable(table);
    for (int s = 0; s < kSuitCount; ++s)
        FillFoundation(table, s, s, s == suit ? (2 * kRankCount) - left : (2 * kRankCount));
    for (int n = (2 * kRankCount) - left; n < (2 * kRankCount); ++n) {
        const Card card = FoundationCard(suit, n);
        const auto where = static_cast<unsigned>(random() % 12);
        if (where < 5) {
            table.PushCard({InnerPiles, static_cast<int>(where % 4)}, card);
        } else if (where < 7) {
            table.PushCard({OuterPiles, static_cast<int>(random() % 4)}, card);
        } else if (where < 8) {
            table.PushCard({StoragePile, 0}, card);
        } else {
            // The ordered shoe holds this card in slot v and slot v + 52.
            const int slot = FaceIndex(card) +
                (table.shoe.slots[static_cast<std::size_t>(FaceIndex(card))].present ? 52 : 0);
            table.shoe.slots[static_cast<std::size_t>(slot)].present = 1;
        }
    }
    table.passesLeft = passes;
}

// The last `left` cards of two suits on the inner piles and in the stock, the
// outer piles empty: play lays inner cards onto the emptied outer piles, the
// arms empty, and their outer piles, built on in play, become alike.
void EmptyingArms(Table& table, int suit, int left, int passes, std::mt19937& random)
{
    ClearTable(table);
    const int other = (suit + 1) % kSuitCount;
    for (int s = 0; s < kSuitCount; ++s)
        FillFoundation(table, s, s, s == suit || s == other ? (2 * kRankCount) - left : (2 * kRankCount));
    for (int s : {suit, other})
        for (int n = (2 * kRankCount) - left; n < (2 * kRankCount); ++n) {
            const Card card = FoundationCard(s, n);
            if (random() % 5 < 4) {
                table.PushCard({InnerPiles, static_cast<int>(random() % 4)}, card);
            } else {
                const int slot = FaceIndex(card) +
                    (table.shoe.slots[static_cast<std::size_t>(FaceIndex(card))].present ? 52 : 0);
                table.shoe.slots[static_cast<std::size_t>(slot)].present = 1;
            }
        }
    table.passesLeft = passes;
}

// Every position the table can reach through the engine's own legal actions;
// true when one of them has every card on the foundations.
class BruteForce final : public SilentNotifications, public StockClickView {
public:
    bool Winnable(const Table& start)
    {
        auto table = std::make_unique<Table>(*this);
        table->piles = start.piles;
        table->shoe = start.shoe;
        table->passesLeft = start.passesLeft;
        seen_.clear();
        return Search(*table);
    }
    std::size_t positions() const { return seen_.size(); }

    void DropPick() override {}
    void Repaint() override {}

private:
    static std::string KeyOf(const Table& table)
    {
        std::string key;
        for (int group = 0; group < kGroupCount; ++group)
            for (const Pile& pile : table.piles[static_cast<std::size_t>(group)]) {
                for (const Card& slot : pile.slots)
                    if (slot.present)
                        key += static_cast<char>('A' + slot.suit * kRankCount + slot.rank);
                key += '|';
            }
        for (const Card& slot : table.shoe.slots)
            key += slot.present ? '1' : '0';
        return key + std::to_string(table.passesLeft);
    }

    bool Search(Table& table)
    {
        if (GameWon(table))
            return true;
        if (!seen_.insert(KeyOf(table)).second)
            return false;
        LegalActionList list;
        ListLegalActions(table, list);
        for (int i = 0; i < list.count; ++i) {
            const LegalAction& action = list.actions[static_cast<std::size_t>(i)];
            struct Saved {
                PileGrid piles;
                Shoe shoe;
                int32_t passes;
            };
            const auto saved = std::make_unique<Saved>(Saved{table.piles, table.shoe, table.passesLeft});
            if (action.stock)
                ClickStock(table, *this);
            else
                ApplyMove(table, action.source, action.target);
            const bool won = Search(table);
            table.piles = saved->piles;
            table.shoe = saved->shoe;
            table.passesLeft = saved->passes;
            if (won)
                return true;
        }
        return false;
    }

    std::set<std::string> seen_;
};

Budget SmallBudget()
{
    Budget budget;
    budget.seconds = 20;
    budget.positions = 200000;
    budget.memoryBytes = std::size_t{16} << 20;
    return budget;
}

// A small table from a random deal, where a plain search of the engine can
// see everything: on odd trials a deal with most of one or two suits on the
// foundations, on even ones one suit's cards in the wrong order blocking each
// other. Answers what was made, for the failure messages.
std::string SmallTable(Table& table, int trial, std::mt19937& random)
{
    const int32_t deal = static_cast<int32_t>(1 + random() % 1000000);
    const int passes = 1 + static_cast<int>(random() % 3);
    if (trial % 2) {
        std::array<int, 4> onFoundations{26, 26, 26, 26};
        onFoundations[random() % 4] = 12 + static_cast<int>(random() % 9);
        onFoundations[random() % 4] = 20 + static_cast<int>(random() % 7);
        ThinnedDeal(table, deal, onFoundations, passes, random);
    } else {
        ScatteredSuit(table, static_cast<int>(random() % 4), 7 + static_cast<int>(random() % 6), passes, random);
    }
    return "deal " + std::to_string(deal) + ", passes " + std::to_string(passes) + ", trial " + std::to_string(trial);
}

// The rules the solver prunes by (safe moves, no useless stock clicks, one
// empty foundation for all) and its compact model, checked where a plain
// search of the engine can see everything: the same verdict every time.
TEST(SmallTables, SameVerdictAsAPlainSearchOfTheEngine)
{
    std::mt19937 random(20261217);
    int won = 0, lost = 0;
    for (int trial = 0; trial < 100; ++trial) {
        Referee referee;
        SCOPED_TRACE(SmallTable(referee.table(), trial, random));

        BruteForce brute;
        const bool winnable = brute.Winnable(referee.table());
        const Answer answer = Solve(referee.table(), SmallBudget());
        ASSERT_NE(answer.verdict, Verdict::Undecided) << Note(answer) << " (" << brute.positions() << " positions)";
        EXPECT_EQ(answer.verdict == Verdict::Winnable, winnable);
        (winnable ? won : lost) += 1;
        if (answer.verdict == Verdict::Winnable) {
            std::string problem;
            EXPECT_TRUE(referee.Play(answer.line, problem) && referee.Won()) << problem;
        }
    }
    // Both verdicts were put to the test.
    EXPECT_GT(won, 20);
    EXPECT_GT(lost, 5);
}

// The exhaustive search alone, whose proofs of loss rest on its key: tables
// whose arms empty in play, their outer piles built on from the inner piles
// (the key takes such piles as one), and tables with one suit's last cards
// scattered. Every verdict the same as the plain search's.
TEST(SmallTables, ExhaustiveSearchAloneAgreesWithAPlainSearch)
{
    std::mt19937 random(20261219);
    int won = 0, lost = 0;
    for (int trial = 0; trial < 150; ++trial) {
        Referee referee;
        const int suit = static_cast<int>(random() % 4);
        const int left = (trial % 3 ? 5 : 8) + static_cast<int>(random() % 5);
        const int passes = 1 + static_cast<int>(random() % 3);
        (trial % 3 ? EmptyingArms : ScatteredSuit)(referee.table(), suit, left, passes, random);
        SCOPED_TRACE("trial " + std::to_string(trial));

        BruteForce brute;
        const bool winnable = brute.Winnable(referee.table());
        const Answer answer = Solve(referee.table(), SmallBudget(), {}, {}, Searches::DepthFirst);
        ASSERT_NE(answer.verdict, Verdict::Undecided) << Note(answer);
        EXPECT_EQ(answer.verdict == Verdict::Winnable, winnable);
        (winnable ? won : lost) += 1;
    }
    EXPECT_GT(won, 20);
    EXPECT_GT(lost, 5);
}

// The easier game with the stock open proves tables lost; checked where a
// plain search of the engine sees everything, on small tables, some with
// cards the stock dealt in this pass on the reserve row: never a table that
// can be won. The deals of the kept winning lines are never called lost, and
// a deal whose table locks up early is proved lost at once.
TEST(SmallTables, OpenStockNeverCallsAWinnableTableLost)
{
    std::mt19937 random(20261218);
    int lost = 0, proved = 0;
    for (int trial = 0; trial < 600; ++trial) {
        Referee referee;
        SCOPED_TRACE(SmallTable(referee.table(), trial, random));
        std::string problem;
        for (auto clicks = random() % 3; clicks > 0; --clicks)
            referee.Play(LegalAction{true, PileRef::None(), PileRef::None()}, problem);

        BruteForce brute;
        const bool winnable = brute.Winnable(referee.table());
        const Answer answer = Solve(referee.table(), SmallBudget(), {}, {}, Searches::OpenStock);
        EXPECT_NE(answer.verdict, Verdict::Winnable);
        if (answer.verdict == Verdict::NotWinnable) {
            EXPECT_FALSE(winnable);
            EXPECT_EQ(answer.reason, Reason::OpenStockLost);
            ++proved;
        }
        lost += winnable ? 0 : 1;
    }
    // The easier game is put to the test: it proves a good share of the lost
    // tables (the others are lost to the order the stock deals in).
    EXPECT_GT(proved, lost / 4) << lost << " lost";
    EXPECT_GT(proved, 20);

    for (int32_t deal : {22, 256, 354, 278}) {
        Referee referee;
        referee.NewGame(deal);
        const Answer answer = Solve(referee.table(), SmallBudget(), {}, {}, Searches::OpenStock);
        EXPECT_EQ(answer.verdict == Verdict::NotWinnable, deal == 278) << "deal " << deal;
    }
}

// Every card on the foundations but the last few clubs.
void NearlyWon(Table& table, int clubs = 24)
{
    ClearTable(table);
    FillFoundation(table, 0, kClubs, clubs);
    FillFoundation(table, 1, kDiamonds, 26);
    FillFoundation(table, 2, kHearts, 26);
    FillFoundation(table, 3, kSpades, 26);
    table.passesLeft = 3;
}

struct Case {
    const char* name;
    std::function<void(Table&)> setUp;
    Verdict verdict;
};

const Case kCases[] = {
    {"already won", [](Table& t) { NearlyWon(t, 26); }, Verdict::Winnable},
    {"two moves",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {InnerPiles, 0}, kClubs, 1);
         Put(t, {ReserveRow, 2}, kClubs, kAce);
     },
     Verdict::Winnable},
    {"the last card comes from the stock",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {ReserveRow, 0}, kClubs, kAce);
         t.shoe.slots[1].present = 1;  // the Two of clubs, slot 1 of the ordered shoe
         t.passesLeft = 1;
     },
     Verdict::Winnable},
    {"the reserve row goes back into the stock to come out in order",
     [](Table& t) {
         NearlyWon(t, 23);
         Put(t, {ReserveRow, 0}, kClubs, 2);
         Put(t, {ReserveRow, 0}, kClubs, kAce);
         Put(t, {ReserveRow, 0}, kClubs, 1);
         t.passesLeft = 2;
     },
     Verdict::Winnable},
    {"the same, but the last pass is dealt",
     [](Table& t) {
         NearlyWon(t, 23);
         Put(t, {ReserveRow, 0}, kClubs, 2);
         Put(t, {ReserveRow, 0}, kClubs, kAce);
         Put(t, {ReserveRow, 0}, kClubs, 1);
         t.passesLeft = 1;
     },
     Verdict::NotWinnable},
    {"cards left in a stock that deals no more",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {ReserveRow, 0}, kClubs, 1);
         t.shoe.slots[0].present = 1;  // the Ace of clubs
         t.passesLeft = 0;
     },
     Verdict::NotWinnable},
    {"an Ace on its Two goes to the empty storage pile first",
     [](Table& t) {
         NearlyWon(t);
         Put(t, {InnerPiles, 1}, kClubs, 1);
         Put(t, {InnerPiles, 1}, kClubs, kAce);
     },
     Verdict::Winnable},
};

class HandMade : public ::testing::TestWithParam<Case> {};

TEST_P(HandMade, VerdictAndTheEngineAgrees)
{
    const Case& c = GetParam();
    Referee referee;
    c.setUp(referee.table());
    const Answer answer = Solve(referee.table(), SmallBudget());
    EXPECT_EQ(answer.verdict, c.verdict) << Note(answer);
    if (answer.verdict == Verdict::Winnable) {
        std::string problem;
        EXPECT_TRUE(referee.Play(answer.line, problem)) << problem;
        EXPECT_TRUE(referee.Won());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandMade, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::to_string(param.index); });

TEST(Solve, TablesPlayCannotProduceAreLeftUndecided)
{
    Referee referee;
    NearlyWon(referee.table());
    Put(referee.table(), {InnerPiles, 0}, kClubs, 1);  // one Two of clubs, and no Ace
    const Answer answer = Solve(referee.table(), SmallBudget());
    EXPECT_EQ(answer.verdict, Verdict::Undecided);
    EXPECT_EQ(answer.reason, Reason::TableNotFromPlay);
    EXPECT_EQ(answer.tableProblem, TableProblem::NotTwoDecks);
}

TEST(Solve, StopsWhenCancelledOrOutOfBudgetAndReportsProgress)
{
    Referee referee;
    referee.NewGame(1);
    std::stop_source source;
    source.request_stop();
    Answer answer = Solve(referee.table(), SmallBudget(), source.get_token());
    EXPECT_EQ(answer.verdict, Verdict::Undecided);
    EXPECT_EQ(answer.reason, Reason::Cancelled);

    Budget budget = SmallBudget();
    budget.positions = 30000;
    std::vector<Progress> reports;
    answer = Solve(referee.table(), budget, {}, [&reports](const Progress& p) { reports.push_back(p); });
    EXPECT_EQ(answer.verdict, Verdict::Undecided);
    EXPECT_EQ(answer.reason, Reason::PositionsRanOut);
    EXPECT_GE(answer.positions, 30000u);
    EXPECT_LT(answer.positions, 40000u);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end(),
                               [](const Progress& a, const Progress& b) { return a.positions < b.positions; }));
    EXPECT_LE(reports.back().positions, answer.positions);

    // The game with the stock open reaches 91 cards on deal 9's foundations
    // at once; real play was not searched, so none of that is reported.
    referee.NewGame(9);
    reports.clear();
    answer = Solve(
        referee.table(), budget, {}, [&reports](const Progress& p) { reports.push_back(p); }, Searches::OpenStock);
    EXPECT_EQ(answer.mostOnFoundations, 0);
    for (const Progress& report : reports)
        EXPECT_EQ(report.mostOnFoundations, 0);

    // The exhaustive search alone, with room for a few thousand positions,
    // stops long before its budget: it says so, not that the budget ran out.
    budget = SmallBudget();
    budget.memoryBytes = std::size_t{1} << 20;
    referee.NewGame(1);
    answer = Solve(referee.table(), budget, {}, {}, Searches::DepthFirst);
    EXPECT_EQ(answer.verdict, Verdict::Undecided);
    EXPECT_LT(answer.positions, budget.positions);
    EXPECT_EQ(answer.reason, Reason::MemoryFull) << Note(answer);
}

// On several threads the work is shared out: small tables get the plain
// search's verdict, whole deals a line the engine plays to the win or the
// open stock's proof, and the answer sums what every thread spent; a
// cancelled search stops every thread, and the budget of positions is for
// all of them together.
TEST(Solve, OnSeveralThreadsTheSameVerdicts)
{
    std::mt19937 random(20261219);
    for (int trial = 0; trial < 30; ++trial) {
        Referee referee;
        SCOPED_TRACE(SmallTable(referee.table(), trial, random));
        BruteForce brute;
        const bool winnable = brute.Winnable(referee.table());
        Budget budget = SmallBudget();
        budget.threads = 2 + trial % 3;
        const Answer answer = Solve(referee.table(), budget);
        ASSERT_NE(answer.verdict, Verdict::Undecided) << Note(answer);
        EXPECT_EQ(answer.verdict == Verdict::Winnable, winnable);
        if (answer.verdict == Verdict::Winnable) {
            std::string problem;
            EXPECT_TRUE(referee.Play(answer.line, problem) && referee.Won()) << problem;
        }
    }

    for (int32_t deal : {22, 256, 354, 278}) {
        Referee referee;
        referee.NewGame(deal);
        Budget budget = SmallBudget();
        budget.positions = 4000000;
        budget.threads = 3;
        std::mutex mutex;
        uint64_t reported = 0;
        const Answer answer = Solve(referee.table(), budget, {}, [&](const Progress& p) {
            const std::scoped_lock lock(mutex);
            reported = std::max(reported, p.positions);
        });
        SCOPED_TRACE("deal " + std::to_string(deal));
        ASSERT_EQ(answer.verdict, deal == 278 ? Verdict::NotWinnable : Verdict::Winnable) << Note(answer);
        EXPECT_LE(reported, answer.positions);
        EXPECT_GT(answer.wallSeconds, 0.0);
        if (answer.verdict == Verdict::Winnable) {
            std::string problem;
            EXPECT_TRUE(referee.Play(answer.line, problem) && referee.Won()) << problem;
        } else {
            EXPECT_EQ(answer.reason, Reason::OpenStockLost);
        }
    }

    Referee referee;
    referee.NewGame(4);  // not decided within the budgets below
    Budget budget = SmallBudget();
    budget.threads = 4;
    std::stop_source source;
    source.request_stop();
    Answer answer = Solve(referee.table(), budget, source.get_token());
    EXPECT_EQ(answer.reason, Reason::Cancelled);
    budget.positions = 60000;
    answer = Solve(referee.table(), budget);
    EXPECT_EQ(answer.reason, Reason::PositionsRanOut) << Note(answer);
    EXPECT_GE(answer.positions, 60000u - 4);
    EXPECT_LT(answer.positions, 60000u + 4 * 4096);
}

// The deals of the kept winning lines are won by the solver at once; the
// script it writes must win in zyurven-tool, the win shown at the click
// after it.
class WholeDeal : public ::testing::TestWithParam<int32_t> {};

TEST_P(WholeDeal, ScriptOfAFoundLineWinsInThePlayTool)
{
    const int32_t deal = GetParam();
    Referee referee;
    referee.NewGame(deal);
    const Answer answer = Solve(referee.table(), SmallBudget());
    ASSERT_EQ(answer.verdict, Verdict::Winnable) << Note(answer);

    std::ostringstream script;
    WriteScript(script, referee.table(), deal, answer.line);
    const tool::ParseResult parsed = tool::ParseScript(script.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), answer.line.size() + 1);
    EXPECT_EQ(parsed.actions[0].kind, tool::Action::Kind::NewGame);
    EXPECT_EQ(parsed.actions[0].dealNumber, deal);

    std::ostringstream messages;
    tool::PlaySession session(messages);
    session.Run(parsed.actions);
    EXPECT_EQ(messages.str(), "");
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(session.table().PileAt({Foundations, f}).Count(), 26);
    session.ClickStockPlace();
    EXPECT_EQ(messages.str(), std::string("message: ") + texts::kGameOverCaption + ": " + texts::kGameWon + "\n");
}

INSTANTIATE_TEST_SUITE_P(KeptWinningLines, WholeDeal, ::testing::Values(22, 256, 354));

}  // namespace
}  // namespace zyurven::solver
