// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerdictWorker.h"

#include "core/SilentNotifications.h"
#include "platform/ThreadPriority.h"

namespace zyurven {

// The table is built with a reference to `silent`, so `silent` is declared first: it is
// constructed before the table and destroyed after it.
struct VerdictWorker::Job {
    // The copy of the table the worker solves says nothing to anyone.
    SilentNotifications silent;
    Table table{silent};
    PositionKey key;
};

// `thread_` is the last member, so the budget, callback, mutex, condition variable, pending job
// and stop source all exist before the thread begins `Run`.
VerdictWorker::VerdictWorker(solver::Budget budget, Done done)
    : budget_(budget), done_(std::move(done)), thread_([this](const std::stop_token& end) { Run(end); })
{
}

VerdictWorker::~VerdictWorker()
{
    Cancel();
    // Cancel stops a running search. This stop request ends `Run`'s wait, or its loop after the
    // search, and the jthread's destructor then joins the thread.
    thread_.request_stop();
    wake_.notify_all();
}

void VerdictWorker::Solve(const Table& table, const PositionKey& key)
{
    auto job = std::make_unique<Job>();
    PositionBytes bytes;
    // Only the position's bytes pass into the job's own table. The worker never touches the
    // caller's table after this call returns.
    CapturePosition(table, bytes);
    RestorePosition(bytes, job->table);
    job->key = key;
    {
        const std::scoped_lock lock(mutex_);
        // A job still waiting is simply replaced, so only the newest table is solved. The request
        // stops the search under way.
        pending_ = std::move(job);
        current_.request_stop();
    }
    wake_.notify_all();
}

void VerdictWorker::Cancel()
{
    const std::scoped_lock lock(mutex_);
    pending_.reset();
    current_.request_stop();
}

void VerdictWorker::Run(const std::stop_token& end)
{
    LowerThisThreadsPriority();
    for (;;) {
        std::unique_ptr<Job> job;
        std::stop_token stop;
        {
            std::unique_lock lock(mutex_);
            // The wait gives false only when `end` was stopped with no job pending, and then the
            // thread ends.
            if (!wake_.wait(lock, end, [this] { return pending_ != nullptr; }))
                return;
            job = std::move(pending_);
            // A stop source stays stopped once asked, so each job gets a fresh one and a cancel
            // meant for the previous job cannot reach it.
            current_ = std::stop_source();
            stop = current_.get_token();
        }
        const solver::Answer answer = solver::Solve(job->table, budget_, stop);
        // The answer is dropped if a newer table or a cancel arrived during the search, even when
        // the solver finished anyway.
        if (!stop.stop_requested() && answer.reason != solver::Reason::Cancelled)
            done_(job->table, job->key, answer);
    }
}

}  // namespace zyurven
