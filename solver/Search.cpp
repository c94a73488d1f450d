// SPDX-License-Identifier: GPL-3.0-or-later
#include "Search.h"

#include <algorithm>

#include "SafeClosure.h"

namespace zyurven::solver {

DepthFirst::DepthFirst(const Game& game, const SafeMoves& safe, PositionSet& seen)
    : DepthFirst(game, safe, seen, game.start())
{
}

DepthFirst::DepthFirst(const Game& game, const SafeMoves& safe, PositionSet& seen, const Position& root)
    : game_(game), safe_(safe), seen_(seen), root_(root)
{
}

void DepthFirst::Order(const Position& pos, StepList& moves) const
{
    // Order is foundation moves, moves from inner piles, from the reserve row, the stock, then
    // everything else; within a rank the legal order stands. For example, ranks 3,0,4,1 at indexes
    // 0..3 give the order 1,3,0,2.
    moves.count = 0;
    StepList legal;
    game_.LegalSteps(pos, legal);
    auto rank = [](const Step& step) {
        if (step.stock)
            return 3;
        if (IsFoundation(step.to))
            return 0;
        if (IsInner(step.from))
            return 1;
        if (IsReserve(step.from))
            return 2;
        return 4;
    };
    for (int r = 0; r <= 4; ++r)
        for (int i = 0; i < legal.count; ++i)
            if (rank(legal.steps[static_cast<std::size_t>(i)]) == r)
                moves.Add(legal.steps[static_cast<std::size_t>(i)]);
}

void DepthFirst::Push(const Position& pos, Step via, std::size_t autoBegin)
{
    // emplace_back may move the frames, so no reference to a frame may be held across Push; Run
    // re-reads stack_.back() each time round.
    stack_.emplace_back();
    Frame& frame = stack_.back();
    frame.pos = pos;
    frame.via = via;
    // autoBegin is where this frame's safe moves begin in auto_, so popping the frame trims
    // exactly them.
    frame.autoBegin = autoBegin;
    Order(pos, frame.moves);
    most_ = std::max(most_, game_.OnFoundations(pos));
}

void DepthFirst::TakeLine(const Step* last)
{
    line_.clear();
    // Frame 0 is the root with an empty via, so the line starts at frame 1; the safe moves in
    // auto_ are left out.
    for (std::size_t i = 1; i < stack_.size(); ++i)
        line_.push_back(stack_[i].via);
    if (last)
        line_.push_back(*last);
}

Outcome DepthFirst::Run(uint64_t budget)
{
    if (state_ != Outcome::Running)
        return state_;
    // The root is set up on the first Run only; later calls resume the stack where the budget
    // stopped it.
    if (!started_) {
        started_ = true;
        Position root = root_;
        PlaySafeMoves(game_, safe_, root, auto_);
        ++nodes_;
        if (game_.Won(root)) {
            Push(root, Step{}, 0);
            TakeLine(nullptr);
            return state_ = Outcome::Won;
        }
        if (game_.Dead(root))
            return state_ = Outcome::ProvedLost;
        // The root's key goes in first, so a path coming back to it is reported as Known.
        if (seen_.Add(game_.SearchKey(root)) == PositionSet::Added::Full)
            return state_ = Outcome::MemoryFull;
        Push(root, Step{}, 0);
    }

    // The budget counts positions from where this call began; a paused Run returns Running with
    // the stack intact.
    const uint64_t stopAt = nodes_ + budget;
    while (!stack_.empty()) {
        if (nodes_ >= stopAt)
            return state_;
        Frame& frame = stack_.back();
        // Every move of the frame has been tried: it is popped and its safe moves dropped from
        // auto_.
        if (frame.next == frame.moves.count) {
            auto_.resize(frame.autoBegin);
            stack_.pop_back();
            continue;
        }
        // next is advanced before the child is searched, so a resumed Run goes on with the
        // following move.
        const Step step = frame.moves.steps[static_cast<std::size_t>(frame.next++)];
        Position child = frame.pos;
        game_.Apply(child, step);
        const std::size_t autoBegin = auto_.size();
        PlaySafeMoves(game_, safe_, child, auto_);
        ++nodes_;
        if (game_.Won(child)) {
            TakeLine(&step);
            return state_ = Outcome::Won;
        }
        // A dead child is dropped without a key in seen_, its safe moves undone.
        if (game_.Dead(child)) {
            auto_.resize(autoBegin);
            continue;
        }
        const PositionSet::Added added = seen_.Add(game_.SearchKey(child));
        if (added == PositionSet::Added::Full)
            return state_ = Outcome::MemoryFull;
        // Met before along another path, so it is already searched or on the stack.
        if (added == PositionSet::Added::Known) {
            auto_.resize(autoBegin);
            continue;
        }
        Push(child, step, autoBegin);
    }
    // The stack has emptied with no win: every position reachable from the root was met, so the
    // table is proved lost.
    return state_ = Outcome::ProvedLost;
}

}  // namespace zyurven::solver
