// The engine itself as the judge of a line: plays the actions on a real
// Table the way zyurven-tool and the window do (a pick that must be allowed,
// a move that must be legal, the win check before every click).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Model.h"
#include "core/Notifications.h"
#include "core/Stock.h"
#include "core/Table.h"

namespace zyurven::solver {

class Referee final : public CoreNotifications, public StockClickView {
public:
    Referee();

    Table& table() { return *table_; }
    void NewGame(int32_t deal) { table_->NewGame(deal); }

    // Plays the line. False, with `problem` naming the action, when an action
    // is refused, the table is won before the line ends, or a message shows.
    bool Play(const std::vector<Step>& line, std::string& problem);
    // Every card on a foundation: what the next click would announce.
    bool Won() const;

    // CoreNotifications
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption,
                         MessageIcon icon) override;
    void SetUndoAvailable(bool) override {}
    void DealChanged() override {}
    // StockClickView
    void DropPick() override {}
    void Repaint() override {}

private:
    std::unique_ptr<Table> table_;
    std::vector<std::string> messages_;
};

}  // namespace zyurven::solver
