// The positions a search has met, by their whole keys: a position is never
// taken for another, so a search that finds every reachable position in it
// and no win has proved that there is none.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Model.h"

namespace zyurven::solver {

class PositionSet {
public:
    // Never holds more than `maxBytes` of keys.
    explicit PositionSet(std::size_t maxBytes);

    enum class Added { New, Known, Full };
    // Adds the position's key; Full when there is no room left for it.
    Added Add(const Key& key);
    bool Contains(const Key& key) const;

    std::size_t size() const { return count_; }
    std::size_t bytes() const { return slots_.size() * sizeof(Key); }
    void Clear();

    static uint64_t Hash(const Key& key);

private:
    bool Grow();

    std::vector<Key> slots_;  // a key of all zero bits marks a free slot
    std::size_t count_ = 0;
    std::size_t maxSlots_;
};

}  // namespace zyurven::solver
