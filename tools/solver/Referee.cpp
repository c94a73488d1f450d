// SPDX-License-Identifier: GPL-3.0-or-later
#include "Referee.h"

#include "core/Rules.h"

namespace zyurven::solver {

Referee::Referee() : table_(std::make_unique<Table>(*this)) {}

void Referee::ShowGameMessage(std::string_view text, std::optional<std::string_view>, MessageIcon)
{
    messages_.emplace_back(text);
}

bool Referee::Won() const
{
    if (table_->shoe.HasCards())
        return false;
    for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
        for (int p = 0; p < kPilesPerGroup; ++p)
            if (table_->HasCards({group, p}))
                return false;
    return true;
}

bool Referee::Play(const std::vector<Step>& line, std::string& problem)
{
    messages_.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Step& step = line[i];
        const std::string where = "action " + std::to_string(i + 1) + ": ";
        if (Won()) {
            problem = where + "the game is already won";
            return false;
        }
        if (step.stock) {
            ClickStock(*table_, *this);
        } else {
            const PileRef from = ToPileRef(step.from);
            const PileRef to = ToPileRef(step.to);
            if (!CanPick(*table_, from) || !CanMove(*table_, from, to)) {
                problem = where + "the move is refused";
                return false;
            }
            ApplyMove(*table_, from, to);
        }
        if (!messages_.empty()) {
            problem = where + "message \"" + messages_.front() + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace zyurven::solver
