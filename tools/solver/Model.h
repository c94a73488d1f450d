// A compact copy of one game for searching: the cards that never move again
// are kept once, and a position holds only what play changes (counts, the
// tops of the built piles, the reserve stacks, the shoe's present slots).
// The rules below follow core/Rules and core/Stock exactly; every line the
// search finds is replayed through the engine itself before it is trusted.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Table.h"

namespace zyurven::solver {

// suit * 13 + rank: 0..51, the same number as the card's picture.
using CardCode = uint8_t;
inline constexpr CardCode kNoCard = 0xFF;

constexpr int SuitOf(CardCode card) { return card / kRankCount; }
constexpr int RankOf(CardCode card) { return card % kRankCount; }
constexpr CardCode MakeCard(int suit, int rank) { return static_cast<CardCode>(suit * kRankCount + rank); }
// The card that follows on a pile built up in suit (an Ace after the King).
constexpr CardCode NextUp(CardCode card, int steps = 1)
{
    return MakeCard(SuitOf(card), (RankOf(card) + steps) % kRankCount);
}

// The 18 board piles, numbered for the search.
enum ModelPile : uint8_t {
    kInner0 = 0,        // 0..3
    kFoundation0 = 4,   // 4..7
    kOuter0 = 8,        // 8..11
    kStorage = 12,
    kReserve0 = 13,     // 13..17
    kModelPileCount = 18,
};

PileRef ToPileRef(int pile);

// A pile built up in suit: what is left of the cards it held when the search
// started (`base` of them, bottom first), then a run laid on since, which its
// first card and length describe completely.
struct Run {
    uint8_t base = 0;
    CardCode first = kNoCard;
    uint8_t length = 0;
};

struct Position {
    std::array<uint8_t, 4> inner{};           // cards left on each inner pile
    std::array<Run, 4> outer{};
    Run storage;
    std::array<CardCode, 4> foundationTop{};  // kNoCard when empty
    std::array<uint8_t, 4> foundationCount{};
    std::array<uint8_t, 5> reserveCount{};
    std::array<std::array<CardCode, kSlotCount>, 5> reserve{};
    std::array<uint64_t, 2> shoe{};           // present slots, bit i = slot i
    int32_t passesLeft = 0;
};

// One action of a line: a stock click or a move from one pile to another.
struct Step {
    bool stock = false;
    uint8_t from = 0;
    uint8_t to = 0;

    static Step Stock() { return {true, 0, 0}; }
    static Step Move(int from, int to) { return {false, static_cast<uint8_t>(from), static_cast<uint8_t>(to)}; }
    friend bool operator==(const Step&, const Step&) = default;
};

class Game {
public:
    // The game as the table holds it now. Empty when the table cannot be
    // modelled: a card lies on a pile that is not on the board, or a slot
    // holds no real card.
    static std::optional<Game> FromTable(const Table& table);

    const Position& start() const { return start_; }

    CardCode Top(const Position& pos, int pile) const;
    int Count(const Position& pos, int pile) const;
    int ShoeCount(const Position& pos) const;
    // Cards that are not on a foundation yet, the shoe's included.
    int CardsInPlay(const Position& pos) const;

    // The same answer as the engine's CanMove for a pile that can be picked.
    bool CanMove(const Position& pos, int from, int to) const;
    void Move(Position& pos, int from, int to) const;

    // A stock click that can still help: it deals a row (after gathering
    // the reserve row when the stock is empty). Clicks that only announce the
    // end of the passes, or gather an empty reserve row, are never useful.
    bool StockClickHelps(const Position& pos) const;
    void ClickStock(Position& pos) const;

    // True when a win can no longer come: cards are left in a stock that
    // will not deal again.
    bool Dead(const Position& pos) const;
    // Every card on a foundation and the stock empty.
    bool Won(const Position& pos) const;

    uint64_t Hash(const Position& pos) const;

    // How many cards lie above the most easily reached copy of a card on the
    // piles that give cards; for a card in the shoe, the stock clicks before
    // it is dealt. -1 when no copy is in play.
    int Burial(const Position& pos, CardCode card) const;

private:
    CardCode RunTop(const Run& run, const std::vector<CardCode>& base) const;
    void Return(Position& pos, CardCode card) const;

    std::array<std::vector<CardCode>, 4> inner_;
    std::array<std::vector<CardCode>, 4> outerBase_;
    std::vector<CardCode> storageBase_;
    std::array<CardCode, kSlotCount> shoeSlots_{};
    Position start_;
};

}  // namespace zyurven::solver
