// What the player's clicks and commands do to the game: the table, the pick,
// the frames and the blink, undo, new games and loaded ones. The window, the
// command-line tool and the solver's referee all play through it; each only
// shows what it is told through its PlayView.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include "BoardHit.h"
#include "Notifications.h"
#include "PlayState.h"
#include "PlayView.h"
#include "Stock.h"
#include "Table.h"

namespace zyurven {

// What one left or middle button release did.
enum class ClickOutcome {
    Nothing,  // no place hit, or nothing picked and a pile that cannot be
    Stock,    // a click on the stock
    Picked,   // the pile became the pick
    Moved,    // the picked pile's top card went onto the pile
    Refused,  // the pile refused the picked card
    Dropped,  // the picked pile was clicked again
};

class PlayController final : private CoreNotifications, private StockClickView {
public:
    // Every slot and counter zero, the shoe in deck order, nothing picked.
    explicit PlayController(PlayView& view);
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;

    // The game as it stands. Only the clicks and commands below change it.
    const Table& table() const { return table_; }
    // The pick, the highlight and the blink. The view reads it when it paints.
    const PlayState& play() const { return play_; }
    // Whether the undo command has something to take back.
    bool UndoAvailable() const { return undoAvailable_; }
    // The table to set a position up by hand, outside play: the solver's
    // referee and tests. Nothing is checked, drawn or announced; the window
    // never uses it.
    Table& tableToArrange() { return table_; }

    // ---- The mouse ----
    // A release of the left or middle button: first the win check (a won
    // game is announced and a new random deal laid out, and the release then
    // acts on that deal), then the stock click, the pick, or the move or
    // refusal with its frames and blink; whatever was picked is dropped.
    ClickOutcome Click(BoardHit hit);
    // A release of the right button: the pick is dropped. A running blink
    // goes on, its second showing now in the table colour.
    void RightClick();
    // One step of the blink, every 100 ms while its timer runs: hide the
    // frame, show it in the current highlight colour, hide it and stop.
    void BlinkTick();

    // ---- The commands ----
    // A new game with this deal number (0: a random one); nothing picked, no
    // blink target, the board drawn for the new deal.
    void NewGame(int32_t dealNumber);
    // The current deal again from its beginning.
    void Restart() { NewGame(table_.dealNumber); }
    // Takes back the last move or stock click, once; does nothing while
    // there is nothing to undo.
    void Undo();
    // Rewrites the table outside play, within the same game (the assist
    // mode's undo and redo): `edit` changes it; then nothing is picked, there
    // is no blink target, and the board is drawn afresh.
    template <typename Edit>
    void Rewrite(Edit&& edit)
    {
        std::forward<Edit>(edit)(table_);
        play_.highlightKind = hkErase;
        ShowReplacedTable();
    }
    // Replaces the game by a saved one: `read` fills the table, or throws and
    // leaves it as it was, and then nothing else happens. After a load the
    // game counts as unchanged and there is nothing to undo.
    template <typename Read>
    void Load(Read&& read)
    {
        std::forward<Read>(read)(table_);
        Loaded();
    }
    // Saves the game: `write` stores the table, or throws and the game keeps
    // counting as changed.
    template <typename Write>
    void Save(Write&& write)
    {
        std::forward<Write>(write)(std::as_const(table_));
        table_.gameModified = false;
    }

private:
    // What follows every load.
    void Loaded();
    // The board after the table was replaced: drawn afresh, nothing picked,
    // no blink target.
    void ShowReplacedTable();
    void StartBlink(PileRef pile);

    // CoreNotifications: passed on to the view; undo's state is kept here.
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override;
    void SetUndoAvailable(bool available) override;
    void DealChanged() override;
    // StockClickView
    void DropPick() override;
    void Repaint() override;

    PlayView& view_;
    Table table_;
    PlayState play_;
    bool undoAvailable_ = false;
};

}  // namespace zyurven
