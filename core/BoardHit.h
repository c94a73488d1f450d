// What a mouse release over the board lands on.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pile.h"

namespace zyurven {

// The stock, one pile's place, or no place at all.
struct BoardHit {
    enum Kind { Nothing, Stock, Pile } kind = Nothing;
    PileRef pile = PileRef::None();

    static constexpr BoardHit OnStock() { return {Stock, PileRef::None()}; }
    static constexpr BoardHit OnPile(PileRef pile) { return {Pile, pile}; }
};

}  // namespace zyurven
