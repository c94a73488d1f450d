// Cards, the two-deck shoe and the two random sources of the game.
//
// Зюрвень — a two-deck patience.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace zyurven {

class CoreNotifications;

inline constexpr int kSuitCount = 4;   // 0 clubs, 1 diamonds, 2 hearts, 3 spades
inline constexpr int kRankCount = 13;  // 0 Ace, 1..9 Two..Ten, 10 Jack, 11 Queen, 12 King
inline constexpr int kAce = 0;
inline constexpr int kKing = 12;
inline constexpr int kSlotCount = 104;  // two full decks

// One card in one slot. Emptying a slot clears only `present`: suit and rank
// keep the last card the slot held. The three reserved bytes travel with the
// card so that a slot is stored exactly as it is held (12 bytes on disk).
struct Card {
    int32_t suit = 0;
    int32_t rank = 0;
    uint8_t present = 0;
    uint8_t reserved[3] = {0, 0, 0};

    friend bool operator==(const Card&, const Card&) = default;
};

using CardSlots = std::array<Card, kSlotCount>;

// Picture number of a face in the card image set: 0..51.
constexpr int32_t FaceIndex(const Card& card)
{
    return card.suit * kRankCount + card.rank;
}

// The generator behind the shuffle: a 32-bit linear congruential sequence
// whose output is scaled into the asked range by a 64-bit multiplication.
// Deal numbers depend on it bit for bit.
struct ShuffleGenerator {
    uint32_t state = 0;

    // The next value in 0..range-1.
    int32_t Next(int32_t range);
};

// The second random source: deal numbers for random deals. Seeded once per run
// from the clock; drawing from it never touches the shuffle generator.
class GeneralRandom {
public:
    void Seed(uint32_t seed);
    // The next value in 0..2147483647.
    int32_t Next();

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

// The run's one general random source.
GeneralRandom& TheGeneralRandom();

// Deal numbers the game deals and asks for: 1..kHighestDealNumber.
inline constexpr int32_t kHighestDealNumber = 1000000;

// A random deal number in 1..kHighestDealNumber, drawn from TheGeneralRandom().
int32_t RandomDealNumber();

// The stock: 104 slots. Only the shuffle decides which card lies in which
// slot; drawing and returning only clear and set `present`, so returned cards
// come out again in the order the shuffle gave them.
struct Shoe {
    CardSlots slots{};

    // Both decks in order, all present: slot i holds suit (i mod 52) / 13 and
    // rank i mod 13.
    void FillOrdered();
    // Ordered fill, then 2000 exchanges of slot 103 with a generated slot.
    void Shuffle(int32_t seed);
    // Takes the top (highest present) card out; the copy comes with present 0.
    // On an empty shoe, reports an internal error and hands out slot 0.
    Card Draw(CoreNotifications& owner);
    // Marks the lowest absent slot holding this suit and rank as present.
    // Reports an internal error when there is none.
    void Return(const Card& card, CoreNotifications& owner);
    bool HasCards() const;
    int Count() const;
};

}  // namespace zyurven
