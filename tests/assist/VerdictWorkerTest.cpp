// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "assist/VerdictWorker.h"
#include "core/SilentNotifications.h"

namespace zyurven {
namespace {

struct Answers {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<PositionKey, solver::Verdict>> got;

    void Add(const PositionKey& key, const solver::Answer& answer)
    {
        const std::scoped_lock lock(mutex);
        got.emplace_back(key, answer.verdict);
        changed.notify_all();
    }
    // Waits for `count` answers; false after a minute without them.
    bool WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [&] { return got.size() >= count; });
    }
};

PositionKey KeyOfTable(const Table& table)
{
    PositionBytes bytes;
    CapturePosition(table, bytes);
    return KeyOf(bytes);
}

// A table given while another is solved cancels it: the answer that comes
// is the newest table's, and deal 22 (won by the kept line) is winnable.
TEST(VerdictWorker, AnswersTheNewestTable)
{
    Answers answers;
    solver::Budget budget;
    budget.seconds = 30;
    VerdictWorker worker(
        budget, [&](const Table&, const PositionKey& key, const solver::Answer& answer) { answers.Add(key, answer); });
    SilentNotifications quiet;
    Table first(quiet), second(quiet);
    first.NewGame(278);  // one the solver needs long for
    second.NewGame(22);
    worker.Solve(first, KeyOfTable(first));
    worker.Solve(second, KeyOfTable(second));
    ASSERT_TRUE(answers.WaitFor(1));
    const std::scoped_lock lock(answers.mutex);
    EXPECT_EQ(answers.got.back().first, KeyOfTable(second));
    EXPECT_EQ(answers.got.back().second, solver::Verdict::Winnable);
}

// Ending the worker in the middle of a long search cancels it (without
// that, the test would outlast its time limit) and answers nothing.
TEST(VerdictWorker, EndsWhileSolving)
{
    solver::Budget budget;
    budget.seconds = 600;
    {
        VerdictWorker worker(
            budget, [](const Table&, const PositionKey&, const solver::Answer&) { FAIL() << "a cancelled answer"; });
        SilentNotifications quiet;
        Table table(quiet);
        table.NewGame(278);
        worker.Solve(table, KeyOfTable(table));
    }
}

// Positions that differ in one card have different keys; whether the game
// counts as changed does not matter.
TEST(PositionKey, TellsTablesApart)
{
    SilentNotifications quiet;
    Table table(quiet);
    table.NewGame(22);
    const PositionKey dealt = KeyOfTable(table);
    table.gameModified = true;
    EXPECT_EQ(KeyOfTable(table), dealt);
    table.shoe.slots[0].present = static_cast<uint8_t>(table.shoe.slots[0].present == 0 ? 1 : 0);
    EXPECT_NE(KeyOfTable(table), dealt);
}

}  // namespace
}  // namespace zyurven
