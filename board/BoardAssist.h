// A helper the window may carry beside the game: the assist mode. The window
// tells it what the player does and hands it the undo command; without one
// (the game as it always was), none of this runs.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven {

class BoardAssist {
public:
    virtual ~BoardAssist() = default;

    // Around every click and command that may change the table: a click, a
    // new deal, a restart, a loaded game.
    virtual void BeforeAction() = 0;
    virtual void AfterAction() = 0;
    // The table now holds another game (it may happen inside an action: a
    // click on a won game deals a new one first).
    virtual void TableReplaced() = 0;
    // Ctrl+Z, the undo command: true when the helper took it.
    virtual bool Undo() = 0;
    // Whether the undo command has something to take back.
    virtual bool UndoAvailable() const = 0;
};

}  // namespace zyurven
