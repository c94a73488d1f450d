// SPDX-License-Identifier: GPL-3.0-or-later
#include "DealSearch.h"

#include <memory>

#include "core/PlayController.h"

namespace zyurven {

// The budget applies to each deal separately, not to the whole list.
DealSearch::DealSearch(solver::Budget budgetPerDeal, Done done) : budget_(budgetPerDeal), done_(std::move(done)) {}

DealSearch::~DealSearch() = default;  // the thread is asked to stop and joined

void DealSearch::Start(std::vector<int32_t> deals)
{
    // Assigning a new jthread asks the previous thread to stop and joins it first, which is how
    // Start cancels a search under way. The deals are moved into the lambda so the thread owns its
    // own copy.
    thread_ = std::jthread([this, deals = std::move(deals)](const std::stop_token& stop) { Run(deals, stop); });
}

void DealSearch::Run(const std::vector<int32_t>& deals, const std::stop_token& stop) const
{
    // The search plays on its own controller with a silent view, so the window's game is never
    // touched.
    SilentView silent;
    auto trial = std::make_unique<PlayController>(silent);
    for (const int32_t deal : deals) {
        if (stop.stop_requested())
            return;
        trial->NewGame(deal);
        const solver::Answer answer = solver::Solve(trial->table(), budget_, stop);
        // Checked again after Solve, so that a solve cut short by cancellation is never reported;
        // done_ does not run for a cancelled search.
        if (stop.stop_requested())
            return;
        if (answer.verdict == solver::Verdict::Winnable) {
            // The table pointer is valid only during the callback, because trial is destroyed when
            // Run returns.
            done_(deal, &trial->table(), answer);
            return;
        }
    }
    done_(0, nullptr, solver::Answer{});
}

}  // namespace zyurven
