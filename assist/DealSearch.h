// The search for a deal that can be won, on a thread of its own, so that the
// window goes on answering meanwhile.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "core/Table.h"
#include "solver/Solver.h"

namespace zyurven {

class DealSearch {
public:
    // Runs on the search's thread once a search ends: the first deal the
    // solver won, its opening table and the answer; or deal 0 (and no table)
    // when none of the deals was won. Not run for a cancelled search.
    using Done = std::function<void(int32_t deal, const Table* table, const solver::Answer& answer)>;

    DealSearch(solver::Budget budgetPerDeal, Done done);
    // Cancels a search under way and waits for its thread to end.
    ~DealSearch();
    DealSearch(const DealSearch&) = delete;
    DealSearch& operator=(const DealSearch&) = delete;

    // Tries `deals` in turn, each with the budget, on a new thread; a search
    // under way is cancelled first.
    void Start(std::vector<int32_t> deals);

private:
    void Run(const std::vector<int32_t>& deals, const std::stop_token& stop) const;

    const solver::Budget budget_;
    const Done done_;
    std::jthread thread_;
};

}  // namespace zyurven
