// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeMoves.h"

namespace zyurven::solver {

SafeMoves::SafeMoves(const Game& game) : game_(game)
{
    // kSuitLength is a place no height n below reaches, so a place left unfilled never counts a
    // copy as on the foundation.
    for (auto& places : places_)
        places = {kSuitLength, kSuitLength};
    for (int suit = 0; suit < kSuitCount; ++suit) {
        Position probe;
        for (int n = 0; n < kSuitLength; ++n) {
            probe.foundation[static_cast<std::size_t>(suit)] = static_cast<uint8_t>(n);
            const CardCode card = game.FoundationWants(probe, suit);
            auto& places = places_[card];
            // For each height n the wanted card gets n as its first free place; with two decks
            // each value appears twice, and OnFoundation then counts a copy once the height passes
            // its place.
            places[places[0] == kSuitLength ? 0 : 1] = static_cast<uint8_t>(n);
        }
    }
    for (CardCode card = 0; card < kCardValues; ++card)
        laidOnto_[card] = game.FitsOnto(OuterPiles, card) | game.FitsOnto(StoragePile, card);
}

}  // namespace zyurven::solver
