// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineShortening.h"

#include <unordered_map>

#include "PositionSet.h"

namespace zyurven::solver {

// Plays the line's steps alone from the start, with nothing played between them, and checks that
// each step is legal before applying it. A start position that is already won returns 0, the same
// as a refused line.
std::size_t WinningLength(const Game& game, const std::vector<Step>& line)
{
    Position pos = game.start();
    if (game.Won(pos))
        return 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Step& step = line[i];
        if (step.stock ? !game.StockCanDeal(pos) : !game.CanMove(pos, step.from, step.to))
            return 0;
        game.Apply(pos, step);
        if (game.Won(pos))
            return i + 1;
    }
    return 0;
}

namespace {

// The line without its loops: where it comes back to a position it has been
// in, what lies between goes.
void CutLoops(const Game& game, std::vector<Step>& line)
{
    std::unordered_map<uint64_t, std::size_t> seen;  // position hash: actions before it
    std::vector<Key> keys;
    Position pos = game.start();
    std::vector<Step> kept;
    keys.push_back(game.KeyOf(pos));
    seen.emplace(PositionSet::Hash(keys.back()), 0);
    for (const Step& step : line) {
        game.Apply(pos, step);
        kept.push_back(step);
        const Key key = game.KeyOf(pos);
        const auto found = seen.find(PositionSet::Hash(key));
        // A hash hit counts only when the key stored at its index equals the present key. For
        // actions a, b, c that return after c to the position after a, found->second is 1: the
        // kept steps are cut back to a alone and the keys to the first two.
        if (found != seen.end() && found->second < keys.size() && keys[found->second] == key) {
            // Back where it was after `found->second` actions.
            for (std::size_t i = found->second + 1; i < keys.size(); ++i)
                seen.erase(PositionSet::Hash(keys[i]));
            kept.resize(found->second);
            keys.resize(found->second + 1);
            continue;
        }
        seen[PositionSet::Hash(key)] = keys.size();
        keys.push_back(key);
    }
    line.swap(kept);
}

}  // namespace

std::vector<Step> Shorten(const Game& game, std::vector<Step> line)
{
    const std::size_t length = WinningLength(game, line);
    if (length == 0)
        return line;
    line.resize(length);
    std::vector<Step> cut = line;
    CutLoops(game, cut);
    // The loop-free line is taken only if it wins exactly at its last step.
    if (WinningLength(game, cut) == cut.size())
        line.swap(cut);
    // Any candidate that still wins is trimmed to the point where it first wins, and it replaces
    // the line.
    auto accept = [&game, &line](std::vector<Step>& candidate) {
        const std::size_t won = WinningLength(game, candidate);
        if (won == 0)
            return false;
        candidate.resize(won);
        line.swap(candidate);
        return true;
    };
    std::vector<Step> candidate;
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (std::size_t i = 0; i < line.size();) {
            candidate = line;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            // On success i stays where it is, so the action that moved into place i is tried next.
            // The passes repeat until one of them removes nothing.
            if (accept(candidate)) {
                shorter = true;
                continue;
            }
            // A card laid aside onto a built pile, taken from there by the
            // next action on that pile: straight from where it lay.
            const Step aside = line[i];
            std::size_t j = i + 1;
            if (!aside.stock && IsBuilt(aside.to)) {
                // Finds the next non-stock action that touches the pile the card was laid onto.
                // Only if that action takes from the pile is it sent from the card's first pile
                // instead. So a move from pile 3 to built pile 10, followed later by a move from
                // 10 to a foundation, becomes a single move from 3.
                while (j < line.size() && (line[j].stock || (line[j].from != aside.to && line[j].to != aside.to)))
                    ++j;
                if (j < line.size() && line[j].from == aside.to) {
                    candidate = line;
                    candidate[j].from = aside.from;
                    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
                    if (accept(candidate)) {
                        shorter = true;
                        continue;
                    }
                }
            }
            ++i;
        }
    }
    return line;
}

}  // namespace zyurven::solver
