// A click from the mouse button's release to the board painted on the
// window, in the described game and in the assist mode: a stock click (the
// table changes; the assist mode records it for undo and hands the table to
// its solver's thread) and a pick dropped again (the table stays).
// Runs on Qt's offscreen platform.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/Startup.h"
#include "assist/Assist.h"
#include "board/MainUnit.h"
#include "board/PileLayout.h"

namespace zyurven {
namespace {

// Stock clicks on one deal before it is dealt again (outside the timing):
// all within the first pass.
constexpr int kClicksPerDeal = 8;

std::unique_ptr<TfrmMain> Window(bool assist)
{
    auto window = std::make_unique<TfrmMain>();
    if (assist)
        AttachAssist(*window);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void Release(TfrmMain& window, Place place)
{
    window.FormMouseUp(Qt::LeftButton, place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2);
    window.board->repaint();
}

void StockClick(benchmark::State& state, bool assist)
{
    const std::unique_ptr<TfrmMain> window = Window(assist);
    int clicks = kClicksPerDeal;
    for (auto _ : state) {
        if (clicks == kClicksPerDeal) {
            state.PauseTiming();
            window->StartNewGame(22);
            QCoreApplication::processEvents();
            clicks = 0;
            state.ResumeTiming();
        }
        Release(*window, kStockPlace);
        ++clicks;
    }
}

void PickAndDrop(benchmark::State& state, bool assist)
{
    const std::unique_ptr<TfrmMain> window = Window(assist);
    window->StartNewGame(22);
    const Place pile = *PlaceOf({OuterPiles, 0});
    for (auto _ : state) {
        Release(*window, pile);
        Release(*window, pile);
    }
}

BENCHMARK_CAPTURE(StockClick, described, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StockClick, assist, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickAndDrop, described, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickAndDrop, assist, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zyurven

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes the player's settings, and the assist mode
    // its statistics: in folders of their own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    zyurven::ZyurvenApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
