// SPDX-License-Identifier: GPL-3.0-or-later
#include "Beam.h"

#include <algorithm>

#include "SafeClosure.h"
#include "Score.h"

namespace zyurven::solver {

// The width is held to at least 1. The root gets its safe moves first. If the root is already won
// or dead, the outcome is set here, and Run then returns it without expanding anything.
BeamSearch::BeamSearch(const Game& game, const SafeMoves& safe, int width, std::size_t maxBytes)
    : game_(game), safe_(safe), width_(std::max(width, 1)), seen_(maxBytes)
{
    Position root = game.start();
    PlaySafeMoves(game, safe, root, scratch_);
    if (game.Won(root)) {
        state_ = Outcome::Won;
        return;
    }
    if (game.Dead(root)) {
        state_ = Outcome::ProvedLost;
        return;
    }
    seen_.Add(game.SearchKey(root));
    beam_.push_back(root);
    most_ = game.OnFoundations(root);
}

// Walks the parent links back from the deepest level; levels_[k] tells how each position of the
// beam after level k was reached. A win found while expanding the root beam, when levels_ is still
// empty, gives a one-step line.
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
        // Children were only checked against seen_ when they were made. Adding them here, best
        // first, keeps only the first of two equal children from one level, and marks as seen only
        // the positions that are kept.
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
    // cut_ stays set from any earlier level, so a beam that runs dry proves a loss only if no
    // level ever left a child out.
    if (beam_.empty())
        state_ = cut_ ? Outcome::GaveUp : Outcome::ProvedLost;
}

Outcome BeamSearch::Run(uint64_t nodes)
{
    const uint64_t stopAt = nodes_ + nodes;
    while (state_ == Outcome::Running) {
        // Moving to the next level costs nothing from the budget, so it still happens after the
        // budget is spent.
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
            // The safe moves go into scratch_ and are thrown away, so the line holds only the
            // chosen actions.
            PlaySafeMoves(game_, safe_, child, scratch_);
            if (game_.Won(child)) {
                TakeLine(parent, step);
                return state_ = Outcome::Won;
            }
            if (game_.Dead(child))
                continue;
            const Key key = game_.SearchKey(child);
            if (seen_.Contains(key))
                continue;
            children_.push_back({Score(game_, child), parent, step, child, key});
        }
    }
    return state_;
}

}  // namespace zyurven::solver
