// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameTally.h"

#include <algorithm>

namespace zyurven {

std::optional<GameOutcome> GameTally::Begin(int32_t deal, uint32_t onFoundations)
{
    // End runs first, so the replaced game is answered with its own deal and best count before the
    // state is reset for the new one.
    std::optional<GameOutcome> ended = End();
    deal_ = deal;
    played_ = false;
    counted_ = false;
    most_ = onFoundations;
    return ended;
}

std::optional<GameOutcome> GameTally::Changed(bool sinceBegin, uint32_t onFoundations, bool won)
{
    // played_ stays true once set, so undoing back to the deal does not make the game unplayed.
    played_ = played_ || sinceBegin;
    most_ = std::max(most_, onFoundations);
    // counted_ reports a win only once. For example, win, undo, then win again: the second win
    // answers nullopt.
    if (!played_ || counted_ || !won)
        return std::nullopt;
    counted_ = true;
    return GameOutcome{deal_, true, most_};
}

std::optional<GameOutcome> GameTally::End()
{
    // A game never played, or already counted as won, gives no outcome.
    if (!played_ || counted_)
        return std::nullopt;
    counted_ = true;
    return GameOutcome{deal_, false, most_};
}

}  // namespace zyurven
