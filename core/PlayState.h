// The board's play state: the picked pile, the frame colour and the blink.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "Pile.h"

namespace zyurven {

// Colour of a pile frame. hkErase draws in the table colour and so removes a
// frame drawn before with the same points.
enum HighlightKind : int32_t {
    hkErase = 0,   // table green
    hkSelect = 1,  // yellow: the picked pile, the pile a card went to
    hkRefuse = 2,  // red: the pile that refused a card
};

// Everything the board keeps about the player's clicks between two releases.
struct PlayState {
    // The picked source pile, or none.
    PileRef selection = PileRef::None();
    // Colour of the selection frame when the board is painted, and of the
    // blink's second showing.
    HighlightKind highlightKind = hkErase;
    // The pile whose frame the blink timer flashes, or none.
    PileRef blinkTarget = PileRef::None();
    // The blink's next step, 1..3; 1 whenever the timer is stopped.
    int32_t blinkState = 1;
};

}  // namespace zyurven
