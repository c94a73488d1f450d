// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionLog.h"

#include <cstring>

namespace zyurven {

namespace {

// Runs this close together are kept as one.
constexpr std::size_t kJoinGap = 8;

}  // namespace

void ActionLog::Start(const Table& table)
{
    steps_.clear();
    done_ = 0;
    // The baseline the next Record compares against; steps_ and done_ are cleared first, so no
    // undo can reach back past a new deal.
    CapturePosition(table, position_);
}

void ActionLog::Record(const Table& table)
{
    CapturePosition(table, scratch_);
    Step step;
    std::size_t i = 0;
    while (i < kPositionBytes) {
        if (scratch_[i] == position_[i]) {
            ++i;
            continue;
        }
        // A run of changed bytes, taking in short stretches of equal ones.
        std::size_t end = i + 1;
        std::size_t lastChanged = i;
        while (end < kPositionBytes && end - lastChanged <= kJoinGap) {
            if (scratch_[end] != position_[end])
                lastChanged = end;
            ++end;
        }
        // Equal bytes scanned past lastChanged are left out of the run.
        const std::size_t length = lastChanged + 1 - i;
        step.runs.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(length)});
        step.before.insert(step.before.end(), position_.begin() + static_cast<std::ptrdiff_t>(i),
                           position_.begin() + static_cast<std::ptrdiff_t>(i + length));
        step.after.insert(step.after.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(i),
                          scratch_.begin() + static_cast<std::ptrdiff_t>(i + length));
        i = lastChanged + 1;
    }
    if (step.runs.empty())
        return;
    // Drops the steps undone before, so redo cannot replay them after a new action.
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    position_ = scratch_;
}

void ActionLog::Apply(const Step& step, const std::vector<std::byte>& bytes, Table& table)
{
    // The runs' bytes lie back to back in run order, and at walks through them; position_ is
    // written first so it keeps matching the table.
    std::size_t at = 0;
    for (const Run& run : step.runs) {
        std::memcpy(position_.data() + run.offset, bytes.data() + at, run.length);
        at += run.length;
    }
    RestorePosition(position_, table);
}

bool ActionLog::Undo(Table& table)
{
    if (!CanUndo())
        return false;
    // Decrements first: done_ counts the steps applied, so the last one done sits at done_ - 1.
    --done_;
    Apply(steps_[done_], steps_[done_].before, table);
    return true;
}

bool ActionLog::Redo(Table& table)
{
    if (!CanRedo())
        return false;
    Apply(steps_[done_], steps_[done_].after, table);
    ++done_;
    return true;
}

std::size_t ActionLog::HeldBytes() const
{
    std::size_t bytes = 0;
    // Counts the vectors' used sizes, not their capacity.
    for (const Step& step : steps_)
        bytes += sizeof(Step) + step.runs.size() * sizeof(Run) + step.before.size() + step.after.size();
    return bytes;
}

}  // namespace zyurven
