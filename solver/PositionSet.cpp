// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionSet.h"

#include <algorithm>
#include <bit>

namespace zyurven::solver {

namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 12;

// No key of a position is all zero: its cards lie somewhere, and a
// foundation or a pile count or the stock says where.
bool Free(const Key& key)
{
    return (key.words[0] | key.words[1] | key.words[2] | key.words[3] | key.words[4] | key.words[5]) == 0;
}

}  // namespace

PositionSet::PositionSet(std::size_t maxBytes)
    : slots_(kFirstSlots), maxSlots_(std::max(kFirstSlots, std::bit_floor(maxBytes / sizeof(Key))))
{
}

uint64_t PositionSet::Hash(const Key& key)
{
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (uint64_t word : key.words) {
        h ^= word;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 29);
}

PositionSet::Added PositionSet::Add(const Key& key)
{
    if ((count_ + 1) * 4 > slots_.size() * 3 && !Grow())
        return Added::Full;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Key& slot = slots_[i];
        if (Free(slot)) {
            slot = key;
            ++count_;
            return Added::New;
        }
        if (slot == key)
            return Added::Known;
    }
}

bool PositionSet::Contains(const Key& key) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (Free(slots_[i]))
            return false;
        if (slots_[i] == key)
            return true;
    }
}

bool PositionSet::Grow()
{
    if (slots_.size() * 2 > maxSlots_) {
        // Full to nine tenths at the most; past that, no more keys.
        return (count_ + 1) * 10 <= slots_.size() * 9;
    }
    std::vector<Key> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Key& key : old) {
        if (Free(key))
            continue;
        std::size_t i = Hash(key) & mask;
        while (!Free(slots_[i]))
            i = (i + 1) & mask;
        slots_[i] = key;
    }
    return true;
}

void PositionSet::Clear()
{
    slots_.assign(kFirstSlots, Key{});
    count_ = 0;
}

}  // namespace zyurven::solver
