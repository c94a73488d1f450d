// Undo and redo without limit: a log of the player's actions, each kept as
// the runs of position bytes it changed, before and after (a move changes a
// few dozen bytes of the 38 KB table; a stock click or a gathering a few
// hundred). Undo writes a step's old bytes back, redo its new ones.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "TablePosition.h"

namespace zyurven {

class ActionLog {
public:
    // The log starts afresh from this position (a new deal, a loaded game).
    void Start(const Table& table);
    // Records what the last action changed, from the position recorded
    // before it (Start, or the end of the step before) to the table now.
    // An action that changed nothing makes no step. The steps undone before
    // are forgotten.
    void Record(const Table& table);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Writes the position before the last step done back into the table.
    bool Undo(Table& table);
    // Writes the position after the next step undone into the table.
    bool Redo(Table& table);

    std::size_t Steps() const { return steps_.size(); }
    // Bytes the log holds for its steps.
    std::size_t HeldBytes() const;

private:
    struct Run {
        uint32_t offset;
        uint32_t length;
    };
    struct Step {
        std::vector<Run> runs;
        std::vector<std::byte> before;
        std::vector<std::byte> after;
    };
    // Writes `bytes` of the step's runs over the position and the table.
    void Apply(const Step& step, const std::vector<std::byte>& bytes, Table& table);

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    // The position at the end of the last step done, as the table holds it.
    PositionBytes position_{};
    PositionBytes scratch_{};
};

}  // namespace zyurven
