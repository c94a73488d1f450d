// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cardunit.h"

#include "Notifications.h"
#include "Texts.h"

namespace zyurven {

int32_t ShuffleGenerator::Next(int32_t range)
{
    // The state wraps modulo 2^32 through unsigned overflow, so the sequence depends on the seed
    // alone.
    state = state * 134775813u + 1u;
    // (state * range) >> 32 scales the 32-bit state into 0..range-1: a state of 0x80000000 with
    // range 104 gives 52.
    return static_cast<int32_t>((static_cast<uint64_t>(state) * static_cast<uint32_t>(range)) >> 32);
}

void GeneralRandom::Seed(uint32_t seed)
{
    // A seed of 0 leaves the default state unchanged.
    state_ = 0x853c49e6748fea9bULL ^ seed;
}

int32_t GeneralRandom::Next()
{
    // splitmix64: small, fast and well mixed; only the range is fixed.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeping only the top 31 bits makes the result non-negative.
    return static_cast<int32_t>(z >> 33);
}

GeneralRandom& TheGeneralRandom()
{
    static GeneralRandom random;
    return random;
}

int32_t RandomDealNumber()
{
    // Next() % 1000000 lies in 0..999999; adding 1 gives 1..1000000.
    return TheGeneralRandom().Next() % kHighestDealNumber + 1;
}

void Shoe::FillOrdered()
{
    int i = 0;
    // 2 decks x 4 suits x 13 ranks fill all 104 slots.
    for (int deck = 0; deck < 2; ++deck)
        for (int suit = 0; suit < kSuitCount; ++suit)
            for (int rank = 0; rank < kRankCount; ++rank)
                slots[i++] = Card{suit, rank, 1, {0, 0, 0}};
}

void Shoe::Shuffle(int32_t seed)
{
    FillOrdered();
    for (Card& slot : slots)
        slot.present = 1;
    // The same deal number always gives the same order.
    ShuffleGenerator generator{static_cast<uint32_t>(seed)};
    for (int step = 0; step < 2000; ++step) {
        const int32_t k = generator.Next(kSlotCount);
        // k may be 103 itself, which makes that step a no-op.
        std::swap(slots[kSlotCount - 1], slots[k]);
    }
}

Card Shoe::Draw(CoreNotifications& owner)
{
    for (int i = kSlotCount - 1; i >= 0; --i) {
        if (slots[i].present) {
            slots[i].present = 0;
            return slots[i];
        }
    }
    owner.ShowGameMessage(texts::kDrawFromEmptyShoe, texts::kAppTitle, MessageIcon::None);
    // Every slot is absent here, so this copy has present 0 and whatever suit and rank slot 0 last
    // held.
    return slots[0];
}

void Shoe::Return(const Card& card, CoreNotifications& owner)
{
    for (Card& slot : slots) {
        // With two decks, two slots can match; the one with the lower index is marked.
        if (!slot.present && slot.suit == card.suit && slot.rank == card.rank) {
            slot.present = 1;
            return;
        }
    }
    owner.ShowGameMessage(texts::kReturnFailed, texts::kAppTitle, MessageIcon::None);
}

bool Shoe::HasCards() const
{
    for (const Card& slot : slots)
        if (slot.present)
            return true;
    return false;
}

int Shoe::Count() const
{
    int n = 0;
    for (const Card& slot : slots)
        n += slot.present ? 1 : 0;
    return n;
}

}  // namespace zyurven
