// What the play controller asks of whoever shows the game: the window draws
// and blinks, the command-line tool and the solver's referee only listen.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Notifications.h"
#include "Pile.h"
#include "PlayState.h"

namespace zyurven {

class PlayView : public CoreNotifications {
public:
    // Draws the frame around a pile's place at once, in the kind's colour.
    // A pile with no place on the board, or none at all, gets no frame.
    virtual void DrawPileFrame(PileRef pile, HighlightKind kind) = 0;
    // Redraws the board from the table, the picked pile's frame in the
    // current highlight colour; frames drawn before stay where they are.
    virtual void Repaint() = 0;
    // The table now holds another game (a new deal, a restart, a loaded
    // game, the deal after a win): the board is drawn for it, at the moment
    // the command repaints.
    virtual void TableReplaced() = 0;
    // The blink's timer: started unless it already runs (then it keeps its
    // phase), and stopped after the blink's last step.
    virtual void StartBlinkTimer() = 0;
    virtual void StopBlinkTimer() = 0;

protected:
    ~PlayView() = default;
};

// A view that draws nothing and only hears the game's messages: the
// command-line tool and the solver's referee.
class MessageOnlyView : public PlayView {
public:
    void SetUndoAvailable(bool) override {}
    void DealChanged() override {}
    void DrawPileFrame(PileRef, HighlightKind) override {}
    void Repaint() override {}
    void TableReplaced() override {}
    void StartBlinkTimer() override {}
    void StopBlinkTimer() override {}

protected:
    ~MessageOnlyView() = default;
};

// A view that says nothing at all: a table played out where nobody looks (a
// search's trial deals, a line stepped through to learn its positions).
class SilentView final : public MessageOnlyView {
public:
    void ShowGameMessage(std::string_view, std::optional<std::string_view>, MessageIcon) override {}
};

}  // namespace zyurven
