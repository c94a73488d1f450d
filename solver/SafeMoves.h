// Moves that never spoil a win; SafeClosure.h plays them without branching.
//
// A card c that its foundation takes next is safe to play there at once when
//   1. no other copy of c is left off the foundations, so every win plays this
//      very card onto that foundation, and the foundation waits for it;
//   2. no card that could be laid onto c on a pile built up is left off the
//      foundations, so nothing will ever lie on c; and
//   3. c lies on an inner pile, an outer pile or the storage pile, or on the
//      reserve row in the last pass.
//
// Proof. Let W be a winning line from the position P, and P' the position
// after playing c to the foundation. Drop from W every move of c; call the
// rest W'. Until W plays c to the foundation, the positions W and W' reach
// differ only in where c lies: on top of some pile Y in W (nothing can be laid
// on it by 2; inner piles take no cards; the stock deals onto the reserve row
// only, and by 3 either c is not there or this is the last pass, when W cannot
// gather the reserve row back while c lies on it, since that ends the passes
// with a card in the stock), on the foundation in W'. So each move of W' is
// legal where W makes it: a move from Y in W would be c's own (dropped); a
// move onto Y would need a card that fits on c (none left); the foundation of
// c's suit takes nothing before c (by 1, no other copy); a King going to an
// empty foundation is of another suit, so the foundation now showing c's suit
// changes nothing for it; the stock deals the same cards onto the same piles.
// A card that lies on the reserve row under dealt cards in W lies under the
// same cards in W'. Once W plays c to the foundation, both positions are the
// same, and W' goes on to the same win. So P' is winnable whenever P is: a
// search may replace P by P' without losing a win, and a proof that P' cannot
// be won proves it for P.
//
// With the foundations' rule (down in suit, the King after the Ace, two decks)
// condition 1 holds in the second round of a suit, and condition 2 then too,
// except for the second King, onto which the second Ace could still be laid:
// so it covers the cards from the second Queen down to the last Ace, about
// half of all foundation moves.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>

#include "Model.h"

namespace zyurven::solver {

class SafeMoves {
public:
    explicit SafeMoves(const Game& game);

    // The safe move a pile's top card makes, if any.
    bool IsSafe(const Position& pos, int pile, CardCode card) const;

    // The card of this suit that is safe to play once it shows on top of a
    // pile, or kNoCard.
    CardCode SafeCard(const Position& pos, int suit) const;

private:
    // How many copies of a card value lie on its foundation.
    int OnFoundation(const Position& pos, CardCode card) const;

    const Game& game_;
    // Where each value comes in its suit's foundation order (two places).
    std::array<std::array<uint8_t, 2>, kCardValues> places_{};
    // The cards that could be laid onto each card on a pile built up.
    std::array<CardSet, kCardValues> laidOnto_{};
};

// Asked at every position the searches meet, so written here to be inlined.

inline int SafeMoves::OnFoundation(const Position& pos, CardCode card) const
{
    const int n = pos.foundation[static_cast<std::size_t>(SuitOf(card))];
    return (n > places_[card][0] ? 1 : 0) + (n > places_[card][1] ? 1 : 0);
}

inline CardCode SafeMoves::SafeCard(const Position& pos, int suit) const
{
    const CardCode card = game_.FoundationWants(pos, suit);
    if (card == kNoCard || OnFoundation(pos, card) != 1)
        return kNoCard;
    for (CardSet onto = laidOnto_[card]; onto; onto &= onto - 1)
        if (OnFoundation(pos, static_cast<CardCode>(std::countr_zero(onto))) != 2)
            return kNoCard;
    return card;
}

inline bool SafeMoves::IsSafe(const Position& pos, int pile, CardCode card) const
{
    if (IsReserve(pile) && GatheringDeals(pos.passesLeft))
        return false;
    return SafeCard(pos, SuitOf(card)) == card;
}

}  // namespace zyurven::solver
