// What the engine's hot paths cost: a deal, a move with its undo snapshot,
// and a whole pass of stock clicks.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "core/Rules.h"
#include "core/SilentNotifications.h"
#include "core/Stock.h"

namespace {

using namespace zyurven;

struct QuietOwner final : SilentNotifications, StockClickView {
    void DropPick() override {}
    void Repaint() override {}
};

void ShuffleAndDeal(benchmark::State& state)
{
    QuietOwner owner;
    Table table(owner);
    int32_t deal = 1;
    for (auto _ : state) {
        table.NewGame(deal++);
        benchmark::DoNotOptimize(table.piles[0][0].slots[0]);
    }
}
BENCHMARK(ShuffleAndDeal);

void MoveWithSnapshot(benchmark::State& state)
{
    QuietOwner owner;
    Table table(owner);
    table.NewGame(1);  // inner pile 3 shows the Ace of spades
    const PileRef source{InnerPiles, 3}, target{StoragePile, 0};
    for (auto _ : state) {
        if (!CanMove(table, source, target))
            state.SkipWithError("deal 1 lost its opening move");
        ApplyMove(table, source, target);
        table.RestoreSnapshot();
    }
}
BENCHMARK(MoveWithSnapshot);

void FullPassOfStockClicks(benchmark::State& state)
{
    QuietOwner owner;
    Table table(owner);
    for (auto _ : state) {
        state.PauseTiming();
        table.NewGame(1);
        state.ResumeTiming();
        // Twelve rows of five, then the click that gathers and starts pass two.
        for (int click = 0; click < 13; ++click)
            ClickStock(table, owner);
        benchmark::DoNotOptimize(table.passesLeft);
    }
}
BENCHMARK(FullPassOfStockClicks);

}  // namespace
