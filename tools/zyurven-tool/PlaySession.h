// A table played the way the window plays it, without a window: the same
// play controller behind clicks, the undo command, load and save.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "core/PlayController.h"
#include "core/PlayView.h"

namespace zyurven::tool {

class PlaySession final : public MessageOnlyView {
public:
    // Messages the game shows are written to `messages` as
    // "message: CAPTION: TEXT", line feeds in the text written as \n.
    explicit PlaySession(std::ostream& messages);

    const Table& table() const { return controller_.table(); }
    // The table to set a position up by hand (tests).
    Table& tableToArrange() { return controller_.tableToArrange(); }
    bool undoAvailable() const { return controller_.UndoAvailable(); }

    // What the menu commands do to the table.
    void NewGame(int32_t dealNumber) { controller_.NewGame(dealNumber); }
    void Undo() { controller_.Undo(); }
    void Load(const std::string& path);  // throws FileError; table untouched then
    void Save(const std::string& path);  // throws FileError

    // A left click on the stock or on a board pile.
    ClickOutcome ClickStockPlace() { return controller_.Click(BoardHit::OnStock()); }
    ClickOutcome ClickPile(PileRef pile) { return controller_.Click(BoardHit::OnPile(pile)); }

    void Run(const Action& action);
    void Run(const std::vector<Action>& actions);

    // MessageOnlyView: only the messages are shown.
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override;

private:
    std::ostream& messages_;
    PlayController controller_;
};

}  // namespace zyurven::tool
