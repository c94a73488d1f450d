// SPDX-License-Identifier: GPL-3.0-or-later
#include "WinningLine.h"

#include <memory>

#include "core/PlayController.h"

namespace zyurven {

std::vector<std::pair<PositionKey, LegalAction>> StepsOfLine(const Table& table, const std::vector<LegalAction>& line)
{
    std::vector<std::pair<PositionKey, LegalAction>> steps;
    SilentView view;
    // The controller holds a table of 76 KB: on the heap, not the stack.
    auto game = std::make_unique<PlayController>(view);
    auto bytes = std::make_unique<PositionBytes>();
    CapturePosition(table, *bytes);
    // Only the position's bytes are copied into the controller's table, so the caller's table is
    // never changed.
    RestorePosition(*bytes, game->tableToArrange());
    for (const LegalAction& action : line) {
        // The key is taken before the action, so each pair joins a position with the action played
        // from it. A refused action still keeps its pair.
        CapturePosition(game->table(), *bytes);
        steps.emplace_back(KeyOf(*bytes), action);
        if (action.stock) {
            if (game->Click(BoardHit::OnStock()) != ClickOutcome::Stock)
                break;
        } else {
            // The first click picks the source and the second drops it on the target. Only the
            // drop's outcome decides whether the line goes on.
            game->Click(BoardHit::OnPile(action.source));
            if (game->Click(BoardHit::OnPile(action.target)) != ClickOutcome::Moved)
                break;
        }
    }
    return steps;
}

}  // namespace zyurven
