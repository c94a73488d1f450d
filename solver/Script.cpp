// SPDX-License-Identifier: GPL-3.0-or-later
#include "Script.h"

#include <algorithm>

#include "Referee.h"
#include "core/DealShape.h"

namespace zyurven::solver {

namespace {

std::string PileText(PileRef pile)
{
    // Group then index, so group 4, index 2 gives "4,2".
    return std::to_string(pile.group) + "," + std::to_string(pile.index);
}

}  // namespace

std::string FormatAction(const LegalAction& action)
{
    return action.stock ? std::string("stock") : "move " + PileText(action.source) + " " + PileText(action.target);
}

void WriteScript(std::ostream& out, const Table& start, std::optional<int32_t> deal,
                 const std::vector<LegalAction>& line)
{
    // Stock clicks are counted here; the moves are whatever is left of line.size().
    const auto clicks = std::count_if(line.begin(), line.end(), [](const LegalAction& a) { return a.stock; });
    out << "# " << (deal ? "Deal " + std::to_string(*deal) : std::string("From the loaded game"))
        << ": every card onto the foundations in " << line.size() << " actions (" << clicks << " stock clicks, "
        << line.size() - static_cast<std::size_t>(clicks) << " moves).\n";
    out << "# Found by the solver. Piles are group,index: 0 inner, 1 foundation, 2 outer,\n"
           "# 3 storage, 4 reserve. Play it with: zyurven-tool play"
        << (deal ? "" : " --load GAME.zvg") << " -f FILE\n";
    if (deal)
        out << "new " << *deal << '\n';
    // The line is replayed through a referee so that the pass comments follow the table as the
    // engine plays it.
    Referee referee;
    referee.Load(start);
    const Table& table = referee.table();
    auto passText = [&table] {
        const int row = RowLength(table.passesLeft);
        return "rows of " + std::to_string(row) + (row == 1 ? " card\n" : " cards\n");
    };
    // A pass heading is written only when passesLeft lies in 1..kDeal.passes.
    if (table.passesLeft > 0 && table.passesLeft <= kDeal.passes)
        out << "# pass " << PassNumber(table.passesLeft) << ": " << passText();
    std::string problem;
    for (const LegalAction& action : line) {
        // Decided before the click: a stock click on an empty shoe gathers the reserve row, and
        // the heading written after the play shows the pass number that click left, above the
        // "stock" line it belongs to.
        const bool gathers = action.stock && !table.shoe.HasCards();
        referee.Play(action, problem);
        if (gathers)
            out << "# pass " << PassNumber(table.passesLeft) << ": the reserve row goes back into the stock, "
                << passText();
        out << FormatAction(action) << '\n';
    }
    out << "# all 104 cards lie on the foundations: the next click announces the win\n";
}

}  // namespace zyurven::solver
