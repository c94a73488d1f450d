// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeMoves.h"

#include <bit>

namespace zyurven::solver {

SafeMoves::SafeMoves(const Game& game) : game_(game)
{
    for (auto& places : places_)
        places = {kSuitLength, kSuitLength};
    for (int suit = 0; suit < kSuitCount; ++suit) {
        Position probe;
        for (int n = 0; n < kSuitLength; ++n) {
            probe.foundation[static_cast<std::size_t>(suit)] = static_cast<uint8_t>(n);
            const CardCode card = game.FoundationWants(probe, suit);
            auto& places = places_[card];
            places[places[0] == kSuitLength ? 0 : 1] = static_cast<uint8_t>(n);
        }
    }
    for (CardCode card = 0; card < kCardValues; ++card)
        laidOnto_[card] = game.FitsOnto(OuterPiles, card) | game.FitsOnto(StoragePile, card);
}

int SafeMoves::OnFoundation(const Position& pos, CardCode card) const
{
    const int n = pos.foundation[static_cast<std::size_t>(SuitOf(card))];
    return (n > places_[card][0] ? 1 : 0) + (n > places_[card][1] ? 1 : 0);
}

CardCode SafeMoves::SafeCard(const Position& pos, int suit) const
{
    const CardCode card = game_.FoundationWants(pos, suit);
    if (card == kNoCard || OnFoundation(pos, card) != 1)
        return kNoCard;
    for (CardSet onto = laidOnto_[card]; onto; onto &= onto - 1)
        if (OnFoundation(pos, static_cast<CardCode>(std::countr_zero(onto))) != 2)
            return kNoCard;
    return card;
}

bool SafeMoves::IsSafe(const Position& pos, int pile, CardCode card) const
{
    if (IsReserve(pile) && pos.passesLeft > 1)
        return false;
    return SafeCard(pos, SuitOf(card)) == card;
}

void SafeMoves::Close(Position& pos, std::vector<Step>& played) const
{
    for (bool again = true; again;) {
        again = false;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            const CardCode card = SafeCard(pos, suit);
            if (card == kNoCard)
                continue;
            for (int pile = 0; pile < kModelPileCount; ++pile) {
                if (IsFoundation(pile) || (IsReserve(pile) && pos.passesLeft > 1) || game_.Top(pos, pile) != card)
                    continue;
                const Step step = Step::Move(pile, game_.FoundationFor(pos, suit));
                game_.Apply(pos, step);
                played.push_back(step);
                again = true;
                break;
            }
        }
    }
}

}  // namespace zyurven::solver
