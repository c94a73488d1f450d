// The engine itself as the judge of a line: plays the actions through the
// same play controller as the window and zyurven-tool (a pick that must be
// allowed, a move that must be legal, the win check before every click).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LegalActions.h"
#include "core/PlayController.h"
#include "core/PlayView.h"

namespace zyurven::solver {

class Referee final : public MessageOnlyView {
public:
    Referee();

    Table& table() { return controller_->tableToArrange(); }
    void NewGame(int32_t deal) { controller_->NewGame(deal); }
    // Takes over what a saved game holds of the table, as loading one does.
    void Load(const Table& table);

    // Plays the line. False, with `problem` naming the action, when an action
    // is refused, the table is won before the line ends, or a message shows.
    bool Play(const std::vector<LegalAction>& line, std::string& problem);
    // One action of a line; false with `problem` as above.
    bool Play(const LegalAction& action, std::string& problem);
    // Every card on a foundation: what the next click would announce.
    bool Won() const { return GameWon(controller_->table()); }

    // MessageOnlyView: a referee only listens for messages.
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override;

private:
    std::unique_ptr<PlayController> controller_;
    std::vector<std::string> messages_;
};

}  // namespace zyurven::solver
