// The assist mode on the main window: the status line under the board with
// the solver's verdict, undo and redo without limit.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>

#include "assist/Assist.h"
#include "assist/StatusText.h"
#include "board/BoardPainter.h"
#include "board/MainUnit.h"
#include "board/PileLayout.h"
#include "core/LegalActions.h"
#include "persist/SavedGame.h"
#include "solver/Solver.h"

namespace zyurven {
namespace {

// Generous: the solver's thread runs at the lowest priority beside the other
// tests. The game itself answers deal 22 in a fraction of a second.
constexpr int kVerdictWaitMs = 60000;

using SavedBytes = std::array<uint8_t, kSavedGameSize>;

SavedBytes Saved(const Table& table)
{
    SavedBytes bytes{};
    EncodeSavedGame(table, bytes);
    return bytes;
}

class AssistWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        plain = std::make_unique<TfrmMain>();
        window = std::make_unique<TfrmMain>();
        AttachAssist(*window);
        status = window->findChild<QLabel*>("assistStatus");
        redo = window->menuBar()->findChild<QAction*>("mnuRedo");
        ASSERT_NE(status, nullptr);
        ASSERT_NE(redo, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        plain.reset();
    }

    QString Status() const { return status->text(); }
    bool Says(const char* words) const { return Status().contains(QString::fromUtf8(words)); }

    // Whether the hint's colour frames the place: a pixel of its right edge.
    bool HintFrames(Place place) const
    {
        return (window->board->Image().pixel(place.left + kPlaceWidth + 1, place.top + kPlaceHeight / 2) |
                0xff000000u) == qRgb(0, 255, 255);
    }
    void ClickPlace(Place place) const
    {
        window->FormMouseUp(Qt::LeftButton, place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2);
    }

    std::unique_ptr<TfrmMain> plain;
    std::unique_ptr<TfrmMain> window;
    QLabel* status = nullptr;
    QAction* redo = nullptr;
};

// The window grows by the status line alone; the board keeps its size and
// place, and the described window has no status line and no redo.
TEST_F(AssistWindow, GrowsByTheStatusLineOnly)
{
    EXPECT_EQ(plain->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(plain->menuBar()->findChild<QAction*>("mnuRedo"), nullptr);
    EXPECT_EQ(plain->Assist(), nullptr);
    window->show();
    plain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plain.get()));
    EXPECT_EQ(window->board->size(), QSize(kBoardWidth, kBoardHeight));
    EXPECT_EQ(window->board->geometry(), plain->board->geometry());
    EXPECT_EQ(window->height(), plain->height() + window->statusBar()->height());
    EXPECT_EQ(window->width(), plain->width());
}

// Deal 22 is winnable, which the line says after "считаю…" with the deal,
// the stock and the foundations; its verdict is remembered, so the deal
// again answers at once.
TEST_F(AssistWindow, SaysTheVerdictOfDeal22)
{
    window->StartNewGame(22);
    EXPECT_TRUE(Status().startsWith(QString::fromUtf8("Расклад #22 · в колоде ")));
    EXPECT_TRUE(Status().contains(QString::fromUtf8(", проход 1 из 5 · в домах 0 из 104 · ")));
    QTRY_VERIFY_WITH_TIMEOUT(Status().endsWith(QString::fromUtf8("эту партию можно выиграть")), kVerdictWaitMs);
    window->StartNewGame(23);
    window->StartNewGame(22);
    EXPECT_TRUE(Status().endsWith(QString::fromUtf8("эту партию можно выиграть"))) << Status().toStdString();
}

// Following the hint from the deal wins deal 22: each hint frames the stock,
// or the two piles of a legal move, in its own colour.
TEST_F(AssistWindow, FollowingTheHintsWinsDeal22)
{
    window->StartNewGame(22);
    QTRY_VERIFY_WITH_TIMEOUT(Says("эту партию можно выиграть"), kVerdictWaitMs);
    int actions = 0;
    while (CardsOnFoundations(window->GameTable()) < kSlotCount && actions < 1000) {
        window->findChild<QAction*>("mnuHint")->trigger();
        ASSERT_FALSE(Says("подсказки")) << actions << ": " << Status().toStdString();
        if (HintFrames(kStockPlace)) {
            ClickPlace(kStockPlace);
        } else {
            std::vector<PileRef> framed;
            for (const PileRef pile : kPlacedPiles) {
                if (HintFrames(*PlaceOf(pile)))
                    framed.push_back(pile);
            }
            ASSERT_EQ(framed.size(), 2U) << actions;
            LegalActionList legal;
            ListLegalActions(window->GameTable(), legal);
            const LegalAction* move = nullptr;
            for (int i = 0; i < legal.count; ++i) {
                const LegalAction& a = legal.actions[static_cast<std::size_t>(i)];
                if (!a.stock &&
                    ((a.source == framed[0] && a.target == framed[1]) ||
                     (a.source == framed[1] && a.target == framed[0])))
                    move = &a;
            }
            ASSERT_NE(move, nullptr) << actions;
            const LegalAction chosen = *move;
            ClickPlace(*PlaceOf(chosen.source));
            ClickPlace(*PlaceOf(chosen.target));
        }
        ++actions;
        // The hint's frames are gone with the action.
        EXPECT_FALSE(HintFrames(kStockPlace)) << actions;
    }
    EXPECT_EQ(CardsOnFoundations(window->GameTable()), kSlotCount);
}

// "Показать решение" plays the winning line from the table on screen; a key
// stops it where it is, and a click stops it without acting on the board.
TEST_F(AssistWindow, ShowsTheSolutionUntilAKeyOrAClick)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartNewGame(22);
    QTRY_VERIFY_WITH_TIMEOUT(Says("эту партию можно выиграть"), kVerdictWaitMs);
    QAction* show = window->findChild<QAction*>("mnuShowSolution");
    ASSERT_NE(show, nullptr);
    auto* steps = window->findChild<QTimer*>("assistDemoTimer");
    ASSERT_NE(steps, nullptr);
    const SavedBytes atDeal = Saved(window->GameTable());
    show->trigger();
    EXPECT_TRUE(steps->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(Saved(window->GameTable()) != atDeal, kVerdictWaitMs);
    QTest::keyClick(window->board, Qt::Key_Shift);
    EXPECT_FALSE(steps->isActive());

    show->trigger();
    const SavedBytes beforeClick = Saved(window->GameTable());
    const QPoint onStock(kStockPlace.left + kPlaceWidth / 2, kStockPlace.top + kPlaceHeight / 2);
    QTest::mouseClick(window->board, Qt::LeftButton, {}, onStock);
    EXPECT_FALSE(steps->isActive());
    // The click dealt nothing from the stock.
    EXPECT_EQ(Saved(window->GameTable()), beforeClick);
    // The next click acts again.
    QTest::mouseClick(window->board, Qt::LeftButton, {}, onStock);
    EXPECT_NE(Saved(window->GameTable()), beforeClick);
}

// A deal proved lost says so, and the hint says it has nothing to show.
TEST_F(AssistWindow, AHintOnALostDealSaysThereIsNone)
{
    window->StartNewGame(278);
    QTRY_VERIFY_WITH_TIMEOUT(Says("эту партию не выиграть"), kVerdictWaitMs);
    window->findChild<QAction*>("mnuHint")->trigger();
    EXPECT_TRUE(Says("подсказки нет")) << Status().toStdString();
    for (const PileRef pile : kPlacedPiles)
        EXPECT_FALSE(HintFrames(*PlaceOf(pile)));
}

// "Новая решаемая раздача" deals a number the solver won, and the line says
// so at once; the solver asked again agrees.
TEST_F(AssistWindow, DealsAWinnableDeal)
{
    window->StartNewGame(278);
    QAction* winnable = window->findChild<QAction*>("mnuWinnableDeal");
    ASSERT_NE(winnable, nullptr);
    EXPECT_EQ(plain->findChild<QAction*>("mnuWinnableDeal"), nullptr);
    winnable->trigger();
    // Searched for off the window's thread: the line says so meanwhile, and a
    // second request is ignored.
    EXPECT_TRUE(Says("ищу решаемую раздачу")) << Status().toStdString();
    EXPECT_EQ(window->GameTable().dealNumber, 278);
    winnable->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window->GameTable().dealNumber != 278, kVerdictWaitMs);
    EXPECT_TRUE(Says("эту партию можно выиграть")) << Status().toStdString();
    EXPECT_FALSE(Says("ищу")) << Status().toStdString();
    solver::Budget budget;
    budget.seconds = 10;
    EXPECT_EQ(solver::Solve(window->GameTable(), budget).verdict, solver::Verdict::Winnable);
}

// The window closed while the search runs: its thread is stopped, nothing
// hangs and nothing is dealt afterwards.
TEST_F(AssistWindow, ClosesWhileSearchingForAWinnableDeal)
{
    window->findChild<QAction*>("mnuWinnableDeal")->trigger();
    window.reset();
    QCoreApplication::processEvents();
    SUCCEED();
}

// Ctrl+Z takes back every action to the deal, through stock clicks and
// gatherings; redo brings them all back.
TEST_F(AssistWindow, UndoesToTheDealAndRedoesToTheEnd)
{
    window->StartNewGame(256);
    const SavedBytes atDeal = Saved(window->GameTable());
    EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled());
    int actions = 0;
    for (int i = 0; i < 60; ++i) {
        LegalActionList legal;
        ListLegalActions(window->GameTable(), legal);
        if (legal.count == 0)
            break;
        // Moves first, the stock when there is none.
        const LegalAction& action = legal.actions[static_cast<std::size_t>(i % legal.count)];
        const auto click = [&](PileRef pile) {
            const Place place = *PlaceOf(pile);
            window->FormMouseUp(Qt::LeftButton, place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2);
        };
        if (action.stock) {
            window->FormMouseUp(Qt::LeftButton, kStockPlace.left + kPlaceWidth / 2, kStockPlace.top + kPlaceHeight / 2);
        } else {
            click(action.source);
            click(action.target);
        }
        ++actions;
    }
    ASSERT_GT(actions, 20);
    const SavedBytes atEnd = Saved(window->GameTable());
    EXPECT_TRUE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    int undone = 0;
    while (window->MainMenu1.mnuUndo->isEnabled() && undone < 1000) {
        window->MainMenu1.mnuUndo->trigger();
        ++undone;
    }
    EXPECT_EQ(undone, actions);
    EXPECT_EQ(Saved(window->GameTable()), atDeal);
    EXPECT_TRUE(redo->isEnabled());
    while (redo->isEnabled())
        redo->trigger();
    EXPECT_EQ(Saved(window->GameTable()), atEnd);
}

}  // namespace
}  // namespace zyurven
