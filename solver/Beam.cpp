// SPDX-License-Identifier: GPL-3.0-or-later
#include "Beam.h"

#include <algorithm>
#include <unordered_map>

#include "Score.h"

namespace zyurven::solver {

BeamSearch::BeamSearch(const Game& game, const SafeMoves& safe, int width, std::size_t maxBytes)
    : game_(game), safe_(safe), width_(std::max(width, 1)), seen_(maxBytes)
{
    Position root = game.start();
    safe.Close(root, scratch_);
    if (game.Won(root)) {
        state_ = Outcome::Won;
        return;
    }
    if (game.Dead(root)) {
        state_ = Outcome::ProvedLost;
        return;
    }
    seen_.Add(game.KeyOf(root));
    beam_.push_back(root);
    most_ = game.OnFoundations(root);
}

void BeamSearch::TakeLine(uint32_t parent, Step last)
{
    line_.assign(levels_.size() + 1, last);
    for (std::size_t level = levels_.size(); level-- > 0;) {
        line_[level] = levels_[level][parent].step;
        parent = levels_[level][parent].parent;
    }
}

void BeamSearch::NextLevel()
{
    // Best first; of equal scores, the one found first.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Child& a, const Child& b) { return a.score > b.score; });
    std::vector<Position> next;
    std::vector<Link> links;
    for (const Child& child : children_) {
        if (next.size() == static_cast<std::size_t>(width_)) {
            cut_ = true;
            break;
        }
        const PositionSet::Added added = seen_.Add(child.key);
        if (added == PositionSet::Added::Full) {
            state_ = Outcome::MemoryFull;
            return;
        }
        if (added == PositionSet::Added::Known)
            continue;
        next.push_back(child.pos);
        links.push_back({child.parent, child.step});
        most_ = std::max(most_, game_.OnFoundations(child.pos));
    }
    children_.clear();
    beam_.swap(next);
    levels_.push_back(std::move(links));
    at_ = 0;
    if (beam_.empty())
        state_ = cut_ ? Outcome::GaveUp : Outcome::ProvedLost;
}

Outcome BeamSearch::Run(uint64_t nodes)
{
    const uint64_t stopAt = nodes_ + nodes;
    while (state_ == Outcome::Running) {
        if (at_ == beam_.size()) {
            NextLevel();
            continue;
        }
        if (nodes_ >= stopAt)
            break;
        ++nodes_;
        const auto parent = static_cast<uint32_t>(at_);
        const Position& pos = beam_[at_++];
        StepList steps;
        game_.LegalSteps(pos, steps);
        for (int i = 0; i < steps.count; ++i) {
            const Step step = steps.steps[static_cast<std::size_t>(i)];
            Position child = pos;
            game_.Apply(child, step);
            scratch_.clear();
            safe_.Close(child, scratch_);
            if (game_.Won(child)) {
                TakeLine(parent, step);
                return state_ = Outcome::Won;
            }
            if (game_.Dead(child))
                continue;
            const Key key = game_.KeyOf(child);
            if (seen_.Contains(key))
                continue;
            children_.push_back({Score(game_, child), parent, step, child, key});
        }
    }
    return state_;
}

std::vector<Step> WithSafeMoves(const Game& game, const SafeMoves& safe, const std::vector<Step>& chosen)
{
    std::vector<Step> line;
    Position pos = game.start();
    safe.Close(pos, line);
    for (const Step& step : chosen) {
        game.Apply(pos, step);
        line.push_back(step);
        safe.Close(pos, line);
    }
    return line;
}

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
    if (WinningLength(game, cut) == cut.size())
        line.swap(cut);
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
            if (accept(candidate)) {
                shorter = true;
                continue;
            }
            // A card laid aside onto a built pile, taken from there by the
            // next action on that pile: straight from where it lay.
            const Step aside = line[i];
            std::size_t j = i + 1;
            if (!aside.stock && IsBuilt(aside.to)) {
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
