// A compact copy of one game for searching. What never changes (the cards of
// the inner piles, what the built piles and the reserve row held when the
// search began, which card each slot of the shoe holds) is kept once in the
// Game; a Position holds only what play changes, in about 80 bytes.
//
// The rules are not written here: which card may go onto which is read from
// the engine's move rule (MoveFits) and its description of the pile kinds,
// once, into tables of card sets. Every line the search finds is replayed by
// the engine itself before it is reported.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/LegalActions.h"
#include "core/PileKinds.h"
#include "core/StockPlan.h"
#include "core/Table.h"

namespace zyurven::solver {

// suit * 13 + rank: 0..51, the same number as the card's picture.
using CardCode = uint8_t;
inline constexpr CardCode kNoCard = 0xFF;
inline constexpr int kCardValues = kSuitCount * kRankCount;
// A set of card values, bit c for card code c.
using CardSet = uint64_t;

constexpr int SuitOf(CardCode card)
{
    return card / kRankCount;
}
constexpr int RankOf(CardCode card)
{
    return card % kRankCount;
}
constexpr CardCode MakeCard(int suit, int rank)
{
    return static_cast<CardCode>(suit * kRankCount + rank);
}
constexpr CardSet Bit(CardCode card)
{
    return CardSet{1} << card;
}

// The board's piles, numbered for the search in the engine's group order
// (kPilesInPlay).
inline constexpr int kInnerCount = kPileKinds[InnerPiles].inPlay;
inline constexpr int kFoundationCount = kPileKinds[Foundations].inPlay;
inline constexpr int kOuterCount = kPileKinds[OuterPiles].inPlay;
inline constexpr int kReserveCount = kPileKinds[ReserveRow].inPlay;
inline constexpr int kInner0 = 0;                                            // 0..3
inline constexpr int kFoundation0 = kInner0 + kInnerCount;                   // 4..7
inline constexpr int kOuter0 = kFoundation0 + kFoundationCount;              // 8..11
inline constexpr int kStorage = kOuter0 + kOuterCount;                       // 12
inline constexpr int kReserve0 = kStorage + kPileKinds[StoragePile].inPlay;  // 13..17
inline constexpr int kModelPileCount = PilesInPlay();
static_assert(kModelPileCount == kReserve0 + kReserveCount, "the groups after the reserve row have no piles in play");
// The piles that build up: outer piles 0..3, then the storage pile.
inline constexpr int kBuiltCount = kOuterCount + 1;
// Both decks' cards of one suit: what a foundation collects.
inline constexpr int kSuitLength = 2 * kRankCount;

PileRef ToPileRef(int pile);
int ToModelPile(PileRef pile);  // -1 for a pile off the board

constexpr bool IsInner(int pile)
{
    return pile >= kInner0 && pile < kInner0 + kInnerCount;
}
constexpr bool IsFoundation(int pile)
{
    return pile >= kFoundation0 && pile < kFoundation0 + kFoundationCount;
}
constexpr bool IsBuilt(int pile)
{
    return pile >= kOuter0 && pile <= kStorage;
}
constexpr bool IsReserve(int pile)
{
    return pile >= kReserve0 && pile < kReserve0 + kReserveCount;
}

// A pile built up: what is left of the cards it held when the search began
// (`base` of them, bottom first), then the cards laid on since, of which only
// the number and the top card need keeping (each lies on the one card it fits).
struct Run {
    uint8_t base = 0;
    uint8_t length = 0;
    CardCode top = kNoCard;  // top of the laid-on part; kNoCard when it is empty

    friend bool operator==(const Run&, const Run&) = default;
};

struct Position {
    // The stock: bit u for slot u of the game's stock slots (see Game), set
    // while the slot's card is in the shoe.
    uint64_t shoe = 0;
    // The slots dealt onto each reserve pile in this pass and still there;
    // they lie in dealing order, the lowest slot on top.
    std::array<uint64_t, kReserveCount> reserve{};
    std::array<uint8_t, kReserveCount> reserveBase{};  // cards left of what each held at the start
    std::array<uint8_t, kInnerCount> inner{};          // cards left on each inner pile
    std::array<Run, kBuiltCount> built{};              // outer piles 0..3, then the storage pile
    std::array<uint8_t, kSuitCount> foundation{};      // cards on the foundation of each suit
    std::array<int8_t, kSuitCount> suitPile{};         // which foundation holds each suit, -1 none
    int8_t passesLeft = 0;                             // 0..5

    friend bool operator==(const Position&, const Position&) = default;
};

// One action of a line: a stock click or a move from one pile to another.
struct Step {
    bool stock = false;
    uint8_t from = 0;
    uint8_t to = 0;

    static constexpr Step Stock() { return {true, 0, 0}; }
    static constexpr Step Move(int from, int to)
    {
        return {false, static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
    }
    friend bool operator==(const Step&, const Step&) = default;
};

// A line in the engine's own actions, for the engine to play.
std::vector<LegalAction> ToActions(const std::vector<Step>& line);

// A move from one pile built up onto another: it deals nothing, plays
// nothing up and takes nothing from the inner piles or the reserve row.
constexpr bool IsShuffle(const Step& step)
{
    return !step.stock && IsBuilt(step.from) && IsBuilt(step.to);
}

// A position packed into 48 bytes, all of it: two positions with the same key
// are the same position (up to which foundation pile holds which suit, which
// no rule tells apart).
struct Key {
    std::array<uint64_t, 6> words{};
    friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr int kMaxSteps = 80;
struct StepList {
    std::array<Step, kMaxSteps> steps;
    int count = 0;
    void Add(Step step) { steps[static_cast<std::size_t>(count++)] = step; }
};

// Why a table is not one the solver can judge.
enum class TableProblem : uint8_t {
    None,
    BuiltRuleUnknown,       // the engine's rule for the built piles is not one the model follows
    FoundationRuleUnknown,  // ... nor its rule for the foundations
    CardsOffBoard,          // cards on a pile that is not on the board
    GapInPile,              // a pile's present slots do not run up from slot 0
    FoundationOutOfOrder,   // a foundation not in the order play lays its suit
    ShoeSlotNotACard,       // a slot of the shoe names no card of the decks
    NotTwoDecks,            // some card is present other than twice
    StockTooLong,           // more than 64 cards can pass through the stock
    TooManyPasses,          // more passes left than the reserve row has piles
};

// "a pile has a gap under its top card", ...; empty for None.
const char* TableProblemText(TableProblem problem);

class Game {
public:
    // The game as the table holds it. A table that play cannot produce
    // (cards off the board, gaps in a pile, a card value more or less than
    // twice, a foundation out of order, more than 64 cards that can pass
    // through the stock) gives a game that is not `ok()`, with the reason.
    explicit Game(const Table& table);

    bool ok() const { return problem_ == TableProblem::None; }
    TableProblem problem() const { return problem_; }
    const Position& start() const { return start_; }

    CardCode Top(const Position& pos, int pile) const;
    int Count(const Position& pos, int pile) const;
    int ShoeCount(const Position& pos) const;
    int OnFoundations(const Position& pos) const;
    // The card value in each stock slot.
    CardCode SlotCard(int slot) const { return slotCard_[static_cast<std::size_t>(slot)]; }
    int StockSlots() const { return stockSlots_; }

    // Every legal move (the engine's CanPick and CanMove on the same table),
    // except that of several empty foundations only the first is offered a
    // King; then the stock click if it deals. Neither leaves out a win:
    // - the foundations differ by nothing but the suit they hold (the rules
    //   treat all four alike), so a King on one empty foundation or another
    //   makes the same game with the foundations renamed;
    // - a click that deals nothing never helps: with cards in the shoe and
    //   no pass left it changes nothing; with an empty shoe it either counts
    //   down passes that can deal nothing more (the reserve row is empty too,
    //   and only the shoe fills it), or gathers the reserve row into a shoe
    //   that will not deal again, which loses.
    void LegalSteps(const Position& pos, StepList& steps) const;
    bool CanMove(const Position& pos, int from, int to) const;
    // What a click on the stock does here: the engine's plan (StockPlan.h).
    StockPlan PlanStock(const Position& pos) const;
    bool StockCanDeal(const Position& pos) const;

    void Move(Position& pos, int from, int to) const;
    void ClickStock(Position& pos) const;
    void Apply(Position& pos, const Step& step) const;

    // Cards are left in a stock that will not deal again.
    bool Dead(const Position& pos) const { return pos.shoe != 0 && pos.passesLeft <= 0; }
    // Every card on a foundation: the engine's GameWon.
    bool Won(const Position& pos) const;

    Key KeyOf(const Position& pos) const;
    // The key the searches tell positions apart by: KeyOf with the outer
    // piles of empty arms put in one order. An outer pile whose inner pile is
    // empty and whose cards from the start are all gone holds nothing but
    // cards laid on in play (its length and top card), and no rule tells it
    // from another such pile: an empty outer pile takes only the top card of
    // its own arm's inner pile, which has none left and never gets one, and
    // otherwise the rules treat the outer piles alike. So exchanging two such
    // piles maps every line from one position onto a line from the other,
    // wins onto wins, and a search that has met one of them may take the
    // other as met. Not for replaying lines: the piles keep their numbers.
    Key SearchKey(const Position& pos) const;

    // The cards that may go onto a pile of `group` showing `top` (the engine's
    // rule), and for the piles that build up the one card each card lies on.
    CardSet FitsOnto(int group, CardCode top) const { return fitsOnto_[static_cast<std::size_t>(group)][top]; }
    // The card the foundation of this suit takes next; kNoCard when it holds
    // all 26.
    CardCode FoundationWants(const Position& pos, int suit) const
    {
        const int n = pos.foundation[static_cast<std::size_t>(suit)];
        return n < kSuitLength ? foundationOrder_[static_cast<std::size_t>(suit)][static_cast<std::size_t>(n)]
                               : kNoCard;
    }
    // Which foundation pile a card of this suit goes to: the suit's own, or
    // the first empty one.
    int FoundationFor(const Position& pos, int suit) const;

    // How many cards lie above the most easily reached copy of a card value
    // that is not on a foundation; for a card in the shoe, the stock clicks
    // before it is dealt. -1 when every copy is on a foundation.
    int Burial(const Position& pos, CardCode card) const;

    // How many cards of each value are not on the foundations yet.
    const std::array<uint8_t, kCardValues>& TotalInPlay() const { return inPlayAtStart_; }

private:
    // The copies of each card value counted while the table is read: all of
    // them, and those that can pass through the stock (in the shoe and on the
    // reserve row).
    struct Copies {
        std::array<int, kCardValues> all{};
        std::array<int, kCardValues> stock{};
    };
    // What the engine's rule says, read into card sets once.
    TableProblem ReadRules();
    // The inner piles, the built piles and the reserve row.
    TableProblem ReadPiles(const Table& table, Copies& copies);
    TableProblem ReadFoundations(const Table& table, Copies& copies);
    // The shoe and the slots cards can pass through the stock in.
    TableProblem ReadStock(const Table& table, Copies& copies);
    TableProblem ReadPasses(const Table& table);

    CardCode BuiltTop(const Position& pos, int b) const;
    CardCode ReserveTop(const Position& pos, int r) const;
    void Gather(Position& pos) const;

    TableProblem problem_ = TableProblem::None;
    Position start_;
    std::array<std::vector<CardCode>, kInnerCount> inner_;
    std::array<std::vector<CardCode>, kBuiltCount> builtBase_;
    std::array<std::vector<CardCode>, kReserveCount> reserveBase_;
    // The same as tops: the top card of each of those piles when it holds n
    // cards, kNoCard for none.
    using TopByCount = std::array<CardCode, kSlotCount + 1>;
    std::array<TopByCount, kInnerCount> innerTop_{};
    std::array<TopByCount, kBuiltCount> builtBaseTop_{};
    std::array<TopByCount, kReserveCount> reserveBaseTop_{};
    // Stock slots: the slots of the shoe that can hold a card during the
    // search, in the shoe's order (slot u below slot u + 1).
    int stockSlots_ = 0;
    std::array<CardCode, 64> slotCard_{};
    std::array<uint64_t, kCardValues> valueSlots_{};  // the stock slots holding each value
    std::array<uint8_t, kCardValues> inPlayAtStart_{};
    // Where the copies of each value lay at the start on the inner piles, the
    // built piles and the reserve row: pile and slot.
    struct Place {
        uint8_t pile;
        uint8_t slot;
    };
    std::array<std::vector<Place>, kCardValues> placesAtStart_;
    // The order in which a foundation takes the cards of each suit, from the
    // engine's rule: the card an empty one takes, then each card that fits.
    std::array<std::array<CardCode, kSuitLength>, kSuitCount> foundationOrder_{};

    // From the engine's rule: cards fitting onto each top card, per group...
    std::array<std::array<CardSet, kCardValues>, kGroupCount> fitsOnto_{};
    // ... the card each card lies on in a pile built up (kNoCard: none) ...
    std::array<CardCode, kCardValues> builtOnto_{};
    // ... and what each empty target takes from each source, without and
    // with a foundation showing the moving card's suit.
    std::array<std::array<std::array<CardSet, 2>, kModelPileCount>, kModelPileCount> emptyTakes_{};
    // Sources each target takes from when it holds cards.
    std::array<uint32_t, kModelPileCount> takesFrom_{};
};

}  // namespace zyurven::solver
