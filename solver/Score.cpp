// SPDX-License-Identifier: GPL-3.0-or-later
#include "Score.h"

#include <algorithm>

namespace zyurven::solver {

int Score(const Game& game, const Position& pos)
{
    // A pass of the stock is worth a little more than a card on a foundation:
    // positions that gather the reserve row early rank lower.
    int score = 64 * game.OnFoundations(pos) + 100 * pos.passesLeft;
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const CardCode wanted = game.FoundationWants(pos, suit);
        if (wanted == kNoCard)
            continue;
        const int burial = game.Burial(pos, wanted);
        if (burial >= 0)
            score -= std::min(burial, 5);
    }
    return score;
}

}  // namespace zyurven::solver
