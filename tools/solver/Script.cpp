// SPDX-License-Identifier: GPL-3.0-or-later
#include "Script.h"

#include <algorithm>

namespace zyurven::solver {

namespace {

// Gives the board's group and index joined by a comma, the form a play script reads.
std::string PileText(int pile)
{
    const PileRef ref = ToPileRef(pile);
    return std::to_string(ref.group) + "," + std::to_string(ref.index);
}

}  // namespace

std::string FormatStep(const Step& step)
{
    return step.stock ? std::string("stock") : "move " + PileText(step.from) + " " + PileText(step.to);
}

void WriteScript(std::ostream& out, const Game& game, int32_t deal, const std::vector<Step>& line)
{
    // Stock clicks are counted; every other action is a move.
    const auto clicks = std::count_if(line.begin(), line.end(), [](const Step& s) { return s.stock; });
    out << "# Deal " << deal << ": every card onto the foundations in " << line.size() << " actions ("
        << clicks << " stock clicks, " << line.size() - static_cast<std::size_t>(clicks) << " moves).\n";
    out << "# Found by zyurven-solver. Piles are group,index: 0 inner, 1 foundation, 2 outer,\n"
           "# 3 storage, 4 reserve. Play it with: zyurven-tool play -f FILE\n";
    out << "new " << deal << '\n';
    out << "# pass 1: rows of five cards\n";
    // The line is replayed on the model only to learn where each pass of the stock begins.
    Position pos = game.start();
    for (const Step& step : line) {
        if (step.stock) {
            // Tested before the click: a click on an empty shoe gathers the reserve row, after
            // which the shoe is no longer empty.
            const bool gathers = game.ShoeCount(pos) == 0;
            game.ClickStock(pos);
            // The pass number comes from the passes left, e.g. 4 left after the gather gives "pass
            // 2", rows of 4 cards.
            if (gathers)
                out << "# pass " << 6 - pos.passesLeft << ": the reserve row goes back into the stock, rows of "
                    << pos.passesLeft << (pos.passesLeft == 1 ? " card\n" : " cards\n");
        } else {
            // Moves are applied too, so later shoe counts match the play.
            game.Move(pos, step.from, step.to);
        }
        // The action follows its pass comment, so the comment stands above the click that starts
        // the pass.
        out << FormatStep(step) << '\n';
    }
    out << "# all 104 cards lie on the foundations: the next click announces the win\n";
}

}  // namespace zyurven::solver
