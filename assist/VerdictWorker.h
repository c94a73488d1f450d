// The solver at work for the status line: one thread of low priority that
// solves the latest table it was given. A new table cancels the one being
// solved; tables given meanwhile give way to the newest.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "TablePosition.h"
#include "solver/Solver.h"

namespace zyurven {

class VerdictWorker {
public:
    // `done` runs on the worker's thread with every answer that was not
    // cancelled, the table it answers for and its key.
    using Done = std::function<void(const Table&, const PositionKey&, const solver::Answer&)>;

    VerdictWorker(solver::Budget budget, Done done);
    // Cancels the search under way and waits for the thread to end.
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // Solves this table next, cancelling the search under way. Returns at
    // once: the table is copied and the thread woken.
    void Solve(const Table& table, const PositionKey& key);
    // Cancels the search under way and forgets tables not yet begun.
    void Cancel();

private:
    struct Job;
    void Run(const std::stop_token& end);

    const solver::Budget budget_;
    const Done done_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::unique_ptr<Job> pending_;
    std::stop_source current_;
    std::jthread thread_;
};

}  // namespace zyurven
