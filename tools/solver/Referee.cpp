// SPDX-License-Identifier: GPL-3.0-or-later
#include "Referee.h"

namespace zyurven::solver {

// The controller is handed this referee, so the engine's messages and view calls come back here
// and land in messages_.
Referee::Referee() : controller_(std::make_unique<PlayController>(*this)) {}

// Caption and icon are dropped; only the text is kept, so Play can name the first message shown.
void Referee::ShowGameMessage(std::string_view text, std::optional<std::string_view>, MessageIcon)
{
    messages_.emplace_back(text);
}

bool Referee::Play(const std::vector<Step>& line, std::string& problem)
{
    // Messages left from an earlier line must not count against this one.
    messages_.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Step& step = line[i];
        const std::string where = "action " + std::to_string(i + 1) + ": ";
        // Checked before every click, as the tool and window do: an action after the win is a
        // fault.
        if (Won()) {
            problem = where + "the game is already won";
            return false;
        }
        // A stock click's outcome is not checked; it fails only through a message it shows.
        if (step.stock) {
            controller_->Click(BoardHit::OnStock());
        } else if (controller_->Click(BoardHit::OnPile(ToPileRef(step.from))) != ClickOutcome::Picked ||
                   controller_->Click(BoardHit::OnPile(ToPileRef(step.to))) != ClickOutcome::Moved) {
            // A move takes two clicks: the first must pick the source pile and the second must
            // move onto the target.
            problem = where + "the move is refused";
            return false;
        }
        // Any message after an action fails the line, reported by its first message.
        if (!messages_.empty()) {
            problem = where + "message \"" + messages_.front() + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace zyurven::solver
