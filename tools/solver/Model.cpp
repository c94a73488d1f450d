// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace zyurven::solver {

namespace {

// Model pile numbers form ranges starting at kInner0, kFoundation0, kOuter0 and kReserve0, four
// piles each except five reserve rows; kStorage is a single number.
bool IsInner(int pile) { return pile >= kInner0 && pile < kInner0 + 4; }
bool IsFoundation(int pile) { return pile >= kFoundation0 && pile < kFoundation0 + 4; }
bool IsOuter(int pile) { return pile >= kOuter0 && pile < kOuter0 + 4; }
bool IsReserve(int pile) { return pile >= kReserve0 && pile < kReserve0 + 5; }
// Outer piles and the storage pile take cards from these only (when not empty).
bool GivesToBuiltPiles(int pile) { return IsInner(pile) || IsOuter(pile) || IsReserve(pile); }

// The shoe is a 128-bit presence set: slot s is bit s % 64 of word s / 64.
bool ShoeHas(const Position& pos, int slot) { return (pos.shoe[slot / 64] >> (slot % 64)) & 1u; }
void ShoeSet(Position& pos, int slot) { pos.shoe[slot / 64] |= uint64_t{1} << (slot % 64); }
void ShoeClear(Position& pos, int slot) { pos.shoe[slot / 64] &= ~(uint64_t{1} << (slot % 64)); }

// Highest present slot, from the upper word first; e.g. shoe[1] = 0b101 has 61 leading zeros,
// giving 64 + 63 - 61 = 66. An empty shoe gives -1.
int ShoeTopSlot(const Position& pos)
{
    if (pos.shoe[1])
        return 64 + 63 - std::countl_zero(pos.shoe[1]);
    if (pos.shoe[0])
        return 63 - std::countl_zero(pos.shoe[0]);
    return -1;
}

// splitmix64's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t h)
{
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

struct Hasher {
    uint64_t h = 0x2545f4914f6cdd1dULL;
    // Adding the constant after each mix makes the result depend on the order of the words as well
    // as their values.
    void Add(uint64_t word) { h = Mix(h ^ word) + 0x9e3779b97f4a7c15ULL; }
};

// A pile's cards as codes, bottom first; false when a slot is not a real
// card or the present slots do not run from 0 up without a gap.
bool ReadPile(const Pile& pile, std::vector<CardCode>& cards)
{
    // Every slot up to the top one must hold a real card, so a gap below the top fails the read.
    cards.clear();
    const int top = pile.TopSlot();
    for (int i = 0; i <= top; ++i) {
        const Card& slot = pile.slots[i];
        if (!slot.present || slot.suit < 0 || slot.suit >= kSuitCount || slot.rank < 0 || slot.rank >= kRankCount)
            return false;
        cards.push_back(MakeCard(slot.suit, slot.rank));
    }
    return true;
}

}  // namespace

// Any number outside the earlier ranges and not kStorage maps to the reserve row.
PileRef ToPileRef(int pile)
{
    if (IsInner(pile))
        return {InnerPiles, pile - kInner0};
    if (IsFoundation(pile))
        return {Foundations, pile - kFoundation0};
    if (IsOuter(pile))
        return {OuterPiles, pile - kOuter0};
    if (pile == kStorage)
        return {StoragePile, 0};
    return {ReserveRow, pile - kReserve0};
}

std::optional<Game> Game::FromTable(const Table& table)
{
    // Cards on piles without a place on the board can never be played, and
    // the win test looks at them too.
    for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
        for (int p = group == StoragePile ? 1 : group == ReserveRow ? 5 : 4; p < kPilesPerGroup; ++p)
            if (table.HasCards({group, p}))
                return std::nullopt;

    Game game;
    Position& pos = game.start_;
    std::vector<CardCode> cards;
    // Inner piles only ever lose cards in Move, so their cards stay in the Game and the position
    // keeps just a count; outer piles keep their starting cards the same way plus a run.
    for (int i = 0; i < 4; ++i) {
        if (!ReadPile(table.piles[InnerPiles][i], game.inner_[i]))
            return std::nullopt;
        pos.inner[i] = static_cast<uint8_t>(game.inner_[i].size());
        if (!ReadPile(table.piles[OuterPiles][i], game.outerBase_[i]))
            return std::nullopt;
        pos.outer[i].base = static_cast<uint8_t>(game.outerBase_[i].size());
        if (!ReadPile(table.piles[Foundations][i], cards))
            return std::nullopt;
        // Foundations keep only their top card and count, which is all CanMove and Won need.
        pos.foundationTop[i] = cards.empty() ? kNoCard : cards.back();
        pos.foundationCount[i] = static_cast<uint8_t>(cards.size());
    }
    if (!ReadPile(table.piles[StoragePile][0], game.storageBase_))
        return std::nullopt;
    pos.storage.base = static_cast<uint8_t>(game.storageBase_.size());
    for (int r = 0; r < 5; ++r) {
        if (!ReadPile(table.piles[ReserveRow][r], cards))
            return std::nullopt;
        pos.reserveCount[r] = static_cast<uint8_t>(cards.size());
        // Reserve rows are refilled from the shoe, so their cards live in the position itself.
        std::copy(cards.begin(), cards.end(), pos.reserve[r].begin());
    }
    // Each slot's card is recorded even when the slot starts empty, so Return can later put a
    // matching card back there.
    for (int s = 0; s < kSlotCount; ++s) {
        const Card& slot = table.shoe.slots[s];
        const bool real = slot.suit >= 0 && slot.suit < kSuitCount && slot.rank >= 0 && slot.rank < kRankCount;
        if (slot.present && !real)
            return std::nullopt;
        game.shoeSlots_[s] = real ? MakeCard(slot.suit, slot.rank) : kNoCard;
        if (slot.present)
            ShoeSet(pos, s);
    }
    pos.passesLeft = table.passesLeft;
    return game;
}

// Cards added to a run are consecutive, so its top is first stepped length - 1 times by NextUp; an
// empty run falls back to the last base card.
CardCode Game::RunTop(const Run& run, const std::vector<CardCode>& base) const
{
    if (run.length > 0)
        return NextUp(run.first, run.length - 1);
    return run.base > 0 ? base[run.base - 1] : kNoCard;
}

CardCode Game::Top(const Position& pos, int pile) const
{
    if (IsInner(pile)) {
        const int i = pile - kInner0;
        return pos.inner[i] ? inner_[i][pos.inner[i] - 1] : kNoCard;
    }
    if (IsFoundation(pile))
        return pos.foundationTop[pile - kFoundation0];
    if (IsOuter(pile))
        return RunTop(pos.outer[pile - kOuter0], outerBase_[pile - kOuter0]);
    if (pile == kStorage)
        return RunTop(pos.storage, storageBase_);
    const int r = pile - kReserve0;
    return pos.reserveCount[r] ? pos.reserve[r][pos.reserveCount[r] - 1] : kNoCard;
}

int Game::Count(const Position& pos, int pile) const
{
    if (IsInner(pile))
        return pos.inner[pile - kInner0];
    if (IsFoundation(pile))
        return pos.foundationCount[pile - kFoundation0];
    if (IsOuter(pile))
        return pos.outer[pile - kOuter0].base + pos.outer[pile - kOuter0].length;
    if (pile == kStorage)
        return pos.storage.base + pos.storage.length;
    return pos.reserveCount[pile - kReserve0];
}

int Game::ShoeCount(const Position& pos) const
{
    return std::popcount(pos.shoe[0]) + std::popcount(pos.shoe[1]);
}

int Game::CardsInPlay(const Position& pos) const
{
    int n = ShoeCount(pos);
    for (int pile = 0; pile < kModelPileCount; ++pile)
        if (!IsFoundation(pile))
            n += Count(pos, pile);
    return n;
}

// From a foundation never; onto an empty foundation only a king whose suit no foundation has, else
// same suit one rank down or king onto ace; an empty outer pile takes only its own inner pile's
// card, empty storage only an ace; nonempty ones take NextUp of their top, not from storage or
// foundations.
bool Game::CanMove(const Position& pos, int from, int to) const
{
    if (from == to || IsFoundation(from))
        return false;
    const CardCode s = Top(pos, from);
    if (s == kNoCard)
        return false;
    const CardCode t = Top(pos, to);
    if (IsFoundation(to)) {
        if (t == kNoCard) {
            if (RankOf(s) != kKing)
                return false;
            for (CardCode top : pos.foundationTop)
                if (top != kNoCard && SuitOf(top) == SuitOf(s))
                    return false;
            return true;
        }
        return SuitOf(s) == SuitOf(t) && (RankOf(s) == RankOf(t) - 1 || (RankOf(s) == kKing && RankOf(t) == kAce));
    }
    if (IsOuter(to) || to == kStorage) {
        if (t == kNoCard)
            return IsOuter(to) ? from == kInner0 + (to - kOuter0) : RankOf(s) == kAce;
        return GivesToBuiltPiles(from) && s == NextUp(t);
    }
    return false;
}

// Assumes CanMove held: push stores only the run's first card, and later cards are implied by
// NextUp, which CanMove's s == NextUp(t) check guarantees.
void Game::Move(Position& pos, int from, int to) const
{
    const CardCode card = Top(pos, from);
    auto pop = [](Run& run) {
        if (run.length > 0)
            --run.length;
        else
            --run.base;
    };
    if (IsInner(from))
        --pos.inner[from - kInner0];
    else if (IsOuter(from))
        pop(pos.outer[from - kOuter0]);
    else if (from == kStorage)
        pop(pos.storage);
    else
        --pos.reserveCount[from - kReserve0];

    auto push = [card](Run& run) {
        if (run.length++ == 0)
            run.first = card;
    };
    if (IsFoundation(to)) {
        pos.foundationTop[to - kFoundation0] = card;
        ++pos.foundationCount[to - kFoundation0];
    } else if (IsOuter(to)) {
        push(pos.outer[to - kOuter0]);
    } else {
        push(pos.storage);
    }
}

// Fills the first empty slot whose recorded card matches; a card with no such slot is dropped from
// the position.
void Game::Return(Position& pos, CardCode card) const
{
    for (int s = 0; s < kSlotCount; ++s)
        if (!ShoeHas(pos, s) && shoeSlots_[s] == card) {
            ShoeSet(pos, s);
            return;
        }
}

// With the shoe empty, a click spends one pass on the refill and deals only if more remain, so it
// needs more than one pass and reserve cards to bring back.
bool Game::StockClickHelps(const Position& pos) const
{
    if (pos.shoe[0] | pos.shoe[1])
        return pos.passesLeft > 0;
    bool reserveHasCards = false;
    for (uint8_t count : pos.reserveCount)
        reserveHasCards |= count > 0;
    return reserveHasCards && pos.passesLeft > 1;
}

void Game::ClickStock(Position& pos) const
{
    if (!(pos.shoe[0] | pos.shoe[1])) {
        // Rows go back from row 4 down, each bottom card first, into their recorded slots; the
        // guard stops the decrement from overflowing below the int32 minimum.
        for (int r = 4; r >= 0; --r) {
            for (int i = 0; i < pos.reserveCount[r]; ++i)
                Return(pos, pos.reserve[r][i]);
            pos.reserveCount[r] = 0;
        }
        if (pos.passesLeft > std::numeric_limits<int32_t>::min())
            --pos.passesLeft;
    }
    if (pos.passesLeft <= 0)
        return;
    // One card from the shoe's top to each of the first min(passesLeft, 5) rows: with two passes
    // left rows 0 and 1 get a card; rows past an empty shoe get none.
    for (int r = 0; r < pos.passesLeft && r < 5; ++r) {
        const int slot = ShoeTopSlot(pos);
        if (slot < 0 || pos.reserveCount[r] >= kSlotCount)
            continue;
        ShoeClear(pos, slot);
        pos.reserve[r][pos.reserveCount[r]++] = shoeSlots_[slot];
    }
}

bool Game::Dead(const Position& pos) const
{
    // Cards remain in the shoe but no pass is left to deal them.
    return (pos.shoe[0] | pos.shoe[1]) && pos.passesLeft <= 0;
}

bool Game::Won(const Position& pos) const
{
    // Won when the shoe and every pile except the foundations are empty.
    if (pos.shoe[0] | pos.shoe[1])
        return false;
    for (int pile = 0; pile < kModelPileCount; ++pile)
        if (!IsFoundation(pile) && Count(pos, pile) > 0)
            return false;
    return true;
}

int Game::Burial(const Position& pos, CardCode card) const
{
    // The fewest cards above any copy of the card, or -1 when it is nowhere in play.
    int best = -1;
    auto offer = [&best](int above) {
        if (best < 0 || above < best)
            best = above;
    };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < pos.inner[i]; ++j)
            if (inner_[i][j] == card)
                offer(pos.inner[i] - 1 - j);
    for (int r = 0; r < 5; ++r)
        for (int j = 0; j < pos.reserveCount[r]; ++j)
            if (pos.reserve[r][j] == card)
                offer(pos.reserveCount[r] - 1 - j);
    auto scanRun = [&](const Run& run, const std::vector<CardCode>& base) {
        const int count = run.base + run.length;
        for (int j = 0; j < run.base; ++j)
            if (base[j] == card)
                offer(count - 1 - j);
        // Run cards are matched by stepping NextUp from the run's first card.
        for (int j = 0; j < run.length; ++j)
            if (NextUp(run.first, j) == card)
                offer(run.length - 1 - j);
    };
    for (int i = 0; i < 4; ++i)
        scanRun(pos.outer[i], outerBase_[i]);
    scanRun(pos.storage, storageBase_);
    if (pos.passesLeft > 0) {
        // Deals move row cards per click, so a shoe card under 7 others with row 3 comes out on
        // click 7 / 3 + 1 = 3; the value counts clicks, not cards, and only while passes remain.
        const int row = std::min(pos.passesLeft, 5);
        int above = 0;
        for (int slot = kSlotCount - 1; slot >= 0; --slot) {
            if (!ShoeHas(pos, slot))
                continue;
            if (shoeSlots_[slot] == card) {
                offer(above / row + 1);
                break;
            }
            ++above;
        }
    }
    return best;
}

uint64_t Game::Hash(const Position& pos) const
{
    Hasher hasher;
    uint64_t word = 0;
    std::memcpy(&word, pos.inner.data(), 4);
    // Inner counts fill the low half of the word and passesLeft the high half.
    hasher.Add(word ^ (uint64_t(uint32_t(pos.passesLeft)) << 32));
    for (const Run* run : {&pos.outer[0], &pos.outer[1], &pos.outer[2], &pos.outer[3], &pos.storage})
        hasher.Add(uint64_t{run->base} | uint64_t{run->first} << 8 | uint64_t{run->length} << 16);
    word = 0;
    std::memcpy(&word, pos.foundationTop.data(), 4);
    uint64_t counts = 0;
    std::memcpy(&counts, pos.foundationCount.data(), 4);
    hasher.Add(word | counts << 32);
    hasher.Add(pos.shoe[0]);
    hasher.Add(pos.shoe[1]);
    for (int r = 0; r < 5; ++r) {
        const int n = pos.reserveCount[r];
        // The row's length goes in first, so moving a card from the end of one row to the start of
        // the next still changes the hash.
        hasher.Add(0x100u + n);
        for (int i = 0; i < n; i += 8) {
            word = 0;
            std::memcpy(&word, &pos.reserve[r][i], std::min(8, n - i));
            hasher.Add(word);
        }
    }
    return hasher.h;
}

}  // namespace zyurven::solver
