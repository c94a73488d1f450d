// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayController.h"

#include "Rules.h"

namespace zyurven {

// The table gets this controller as its notifications, so its messages, undo state and deal
// changes come back through the overrides below and on to the view.
PlayController::PlayController(PlayView& view) : view_(view), table_(*this) {}

// ---------------------------------------------------------------------------
// The mouse

ClickOutcome PlayController::Click(BoardHit hit)
{
    // The win check comes before the hit is read, so a release after a won game acts on the newly
    // dealt table rather than on the won one.
    if (CheckWin(table_)) {
        // CheckWin has dealt the new game; the rest is New game's.
        play_.highlightKind = hkErase;
        ShowReplacedTable();
    }

    if (hit.kind == BoardHit::Stock) {
        ClickStock(table_, *this);
        return ClickOutcome::Stock;
    }
    if (hit.kind == BoardHit::Nothing)
        return ClickOutcome::Nothing;

    const PileRef target = hit.pile;
    PileRef& picked = play_.selection;
    // A pile becomes the pick only while nothing is picked; with nothing picked, a pile that
    // cannot be picked falls through and the release yields Nothing.
    if (picked.IsNone() && CanPick(table_, target)) {
        picked = target;
        play_.highlightKind = hkSelect;
        view_.DrawPileFrame(target, hkSelect);
        return ClickOutcome::Picked;
    }

    // Dropped stands when the picked pile itself is clicked again: no move is tried, no frame
    // changes and no blink starts.
    ClickOutcome outcome = picked.IsNone() ? ClickOutcome::Nothing : ClickOutcome::Dropped;
    if (!picked.IsNone() && target != picked) {
        if (CanMove(table_, picked, target)) {
            ApplyMove(table_, picked, target);
            view_.DrawPileFrame(picked, hkErase);
            // The highlight is set before the target's frame is drawn because the blink's second
            // showing reuses it: yellow after a move, red after a refusal.
            play_.highlightKind = hkSelect;
            view_.DrawPileFrame(target, hkSelect);
            outcome = ClickOutcome::Moved;
        } else {
            view_.DrawPileFrame(picked, hkErase);
            play_.highlightKind = hkRefuse;
            view_.DrawPileFrame(target, hkRefuse);
            outcome = ClickOutcome::Refused;
        }
        // Moves and refusals both flash the target, in the colour just set.
        StartBlink(target);
    }
    // After every attempted move, made or refused, nothing is picked.
    if (!picked.IsNone()) {
        // Reached after every drop, move or refusal; only the Picked branch above keeps a pick.
        view_.DrawPileFrame(picked, hkErase);
        picked = PileRef::None();
    }
    view_.Repaint();
    return outcome;
}

void PlayController::RightClick()
{
    // The painter draws the pick's frame in the table green, which erases it.
    play_.highlightKind = hkErase;
    view_.Repaint();
    // The pick is cleared only after the repaint, so the painter still finds the pile whose frame
    // it covers in green.
    play_.selection = PileRef::None();
}

void PlayController::StartBlink(PileRef pile)
{
    // A blink already running keeps its step and simply goes on with this pile.
    play_.blinkTarget = pile;
    view_.StartBlinkTimer();
}

void PlayController::BlinkTick()
{
    // The steps run 1, 2, 3 and back to 1; step 3 is the default case, which also stops the timer.
    switch (play_.blinkState) {
    case 1:
        view_.DrawPileFrame(play_.blinkTarget, hkErase);
        play_.blinkState = 2;
        break;
    case 2:
        view_.DrawPileFrame(play_.blinkTarget, play_.highlightKind);
        play_.blinkState = 3;
        break;
    default:
        view_.DrawPileFrame(play_.blinkTarget, hkErase);
        view_.StopBlinkTimer();
        play_.blinkState = 1;
        break;
    }
}

// ---------------------------------------------------------------------------
// The commands

void PlayController::NewGame(int32_t dealNumber)
{
    play_.highlightKind = hkErase;
    table_.NewGame(dealNumber);
    ShowReplacedTable();
}

void PlayController::Undo()
{
    if (!undoAvailable_)
        return;
    // The snapshot is the table as it was before the last move or stock click.
    table_.RestoreSnapshot();
    play_.highlightKind = hkErase;
    view_.Repaint();
    play_.selection = PileRef::None();
    // One level of undo only.
    SetUndoAvailable(false);
}

void PlayController::Loaded()
{
    // The view hears of the loaded deal number first; then the game counts as unchanged and undo
    // is switched off before the board is redrawn.
    DealChanged();
    table_.gameModified = false;
    SetUndoAvailable(false);
    play_.highlightKind = hkErase;
    ShowReplacedTable();
}

void PlayController::ShowReplacedTable()
{
    view_.TableReplaced();
    // A blink still running goes on, drawing nothing.
    play_.blinkTarget = PileRef::None();
    play_.selection = PileRef::None();
}

// ---------------------------------------------------------------------------
// What the table and the stock report

void PlayController::ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon)
{
    view_.ShowGameMessage(text, caption, icon);
}

void PlayController::SetUndoAvailable(bool available)
{
    // Kept here as well, so Undo can check it without asking the view.
    undoAvailable_ = available;
    view_.SetUndoAvailable(available);
}

void PlayController::DealChanged()
{
    view_.DealChanged();
}

void PlayController::DropPick()
{
    // A frame is erased only when a pile is picked; with nothing picked only the selection is
    // reset.
    if (!play_.selection.IsNone())
        view_.DrawPileFrame(play_.selection, hkErase);
    play_.selection = PileRef::None();
}

void PlayController::Repaint()
{
    view_.Repaint();
}

}  // namespace zyurven
