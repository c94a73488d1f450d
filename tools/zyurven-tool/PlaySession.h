// A table played the way the window plays it, without a window: clicks with
// the win check before each, the pick, the undo command, load and save.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "core/Notifications.h"
#include "core/Stock.h"
#include "core/Table.h"

namespace zyurven::tool {

class PlaySession final : public CoreNotifications, public StockClickView {
public:
    // Messages the game shows are written to `messages` as
    // "message: CAPTION: TEXT", line feeds in the text written as \n.
    explicit PlaySession(std::ostream& messages);

    Table& table() { return table_; }
    const Table& table() const { return table_; }
    bool undoAvailable() const { return undoAvailable_; }

    // What the menu commands do to the table.
    void NewGame(int32_t dealNumber);
    void Undo();
    void Load(const std::string& path);  // throws FileError; table untouched then
    void Save(const std::string& path);  // throws FileError

    // A left click on the stock or on a board pile.
    void ClickStockPlace();
    void ClickPile(PileRef pile);

    void Run(const Action& action);
    void Run(const std::vector<Action>& actions);

    // CoreNotifications
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption,
                         MessageIcon icon) override;
    void SetUndoAvailable(bool available) override { undoAvailable_ = available; }
    void DealChanged() override {}

    // StockClickView
    void DropPick() override { selection_ = PileRef::None(); }
    void Repaint() override {}

private:
    void WinCheck();

    std::ostream& messages_;
    Table table_;
    PileRef selection_ = PileRef::None();
    bool undoAvailable_ = false;
};

}  // namespace zyurven::tool
