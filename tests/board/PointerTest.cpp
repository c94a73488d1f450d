// SPDX-License-Identifier: GPL-3.0-or-later
//
// The mouse on the board: which place a release hits, what the board then
// shows (pictures, counters, frames), the blink's timer and the undo
// command's state. What each click does to the game itself is the play
// controller's, tested in tests/core.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "BoardFixture.h"

namespace zyurven::test {
namespace {

class Pointer : public BoardFixture {
protected:
    // Every card on the foundations: nothing left anywhere else, a won game.
    void EmptyAllButTheFoundations()
    {
        for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
            for (Pile& pile : Arrange().piles[group])
                for (Card& slot : pile.slots)
                    slot.present = 0;
        for (Card& slot : Arrange().shoe.slots)
            slot.present = 0;
    }
};

TEST_F(Pointer, AClickPicksAPileWithAYellowFrame)
{
    Click(kInner0);
    EXPECT_EQ(FrameColour(kInner0), kYellow);
    EXPECT_FALSE(window->Timer1->isActive());

    // A second click on it drops the pick and erases the frame.
    Click(kInner0);
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_TRUE(ShowsItsTop(kInner0));
}

TEST_F(Pointer, FoundationsAndEmptyPilesCannotBePicked)
{
    for (const PileRef pile : {kFoundation0, kReserve0, kStorage}) {
        Click(pile);
        EXPECT_EQ(FrameColour(pile), kGreen);
    }
}

TEST_F(Pointer, AClickOutsideEveryPlaceChangesNothing)
{
    Click(kInner0);
    Click(QPoint(253, 250));  // leftmost column of the picked pile
    Click(QPoint(600, 400));
    EXPECT_EQ(FrameColour(kInner0), kYellow);
    // Still picked: the next click on a pile moves the card there.
    Click(kStorage);
    EXPECT_TRUE(Shows(kStorage, 0));
}

TEST_F(Pointer, ALegalMoveFramesTheTargetAndStartsTheBlink)
{
    Click(kInner0);   // Ace of clubs
    Click(kStorage);  // onto the empty storage pile
    EXPECT_TRUE(Shows(kStorage, 0));
    EXPECT_TRUE(ShowsItsTop(kInner0));
    EXPECT_EQ(window->countPanel->Label(4)->text(), QStringLiteral("9"));
    EXPECT_TRUE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    EXPECT_EQ(FrameColour(kStorage), kYellow);
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 100);
}

TEST_F(Pointer, ARefusedMoveBlinksRedAndChangesNothing)
{
    Click(kInner0);  // Ace of clubs
    Click(kOuter1);  // onto the Six of spades: refused
    EXPECT_TRUE(Shows(kInner0, 0));
    EXPECT_TRUE(Shows(kOuter1, 3 * 13 + 5));
    EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    EXPECT_EQ(FrameColour(kOuter1), kRed);

    // Shown at once, hidden after one tick, shown after two, gone after
    // three, and the timer stops.
    struct Tick {
        QRgb frame;
        bool running;
    };
    for (const Tick& tick : {Tick{kGreen, true}, Tick{kRed, true}, Tick{kGreen, false}}) {
        window->Timer1Timer();
        EXPECT_EQ(FrameColour(kOuter1), tick.frame);
        EXPECT_EQ(window->Timer1->isActive(), tick.running);
    }
}

TEST_F(Pointer, ASecondMoveTakesOverTheRunningBlink)
{
    Click(kInner0);
    Click(kStorage);
    window->Timer1Timer();  // first frame hidden
    Click(kInner1);         // King of clubs
    Click(kFoundation0);    // onto an empty foundation
    EXPECT_TRUE(window->Timer1->isActive());
    // The blink goes on at its second step, now on the foundation.
    window->Timer1Timer();
    EXPECT_EQ(FrameColour(kFoundation0), kYellow);
    window->Timer1Timer();
    EXPECT_EQ(FrameColour(kFoundation0), kGreen);
    EXPECT_FALSE(window->Timer1->isActive());
}

TEST_F(Pointer, RightButtonDropsThePickAndLeavesTheBlinkRunning)
{
    Click(kInner0);
    Click(kOuter1);  // refused: red blink on outer pile 1
    window->Timer1Timer();
    Click(kInner2);
    ASSERT_EQ(FrameColour(kInner2), kYellow);

    Click(QPoint(600, 500), Qt::RightButton);
    EXPECT_EQ(FrameColour(kInner2), kGreen);
    EXPECT_TRUE(window->Timer1->isActive());
    // The blink's second showing now comes in the table colour.
    window->Timer1Timer();
    EXPECT_EQ(FrameColour(kOuter1), kGreen);
}

TEST_F(Pointer, MiddleButtonActsAsTheLeft)
{
    Click(kInner0, Qt::MiddleButton);
    EXPECT_EQ(FrameColour(kInner0), kYellow);
    Click(kStorage, Qt::MiddleButton);
    EXPECT_TRUE(Shows(kStorage, 0));
}

TEST_F(Pointer, ADoubleClickIsTwoReleases)
{
    window->show();
    const QPoint at = Centre(kInner3);
    QTest::mouseDClick(window->board, Qt::LeftButton, {}, at);
    EXPECT_EQ(FrameColour(kInner3), kGreen);
    EXPECT_TRUE(Shows(kInner3, 39));

    QTest::mouseClick(window->board, Qt::LeftButton, {}, at);
    EXPECT_EQ(FrameColour(kInner3), kYellow);
}

TEST_F(Pointer, AStockClickDealsARowAndDropsThePick)
{
    Click(kInner0);
    Click(StockCentre());
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    // Deal 1's first row: Jack of diamonds, King and Queen of hearts, Five of
    // clubs, Three of diamonds.
    const int row[5] = {13 + 10, 26 + 12, 26 + 11, 4, 13 + 2};
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(Shows(PileRef{ReserveRow, p}, row[p])) << p;
    EXPECT_TRUE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Pointer, TheStockEdgesFollowTheHitRule)
{
    Click(QPoint(10, 50));
    Click(QPoint(81, 50));
    EXPECT_EQ(table().shoe.Count(), 60);
    Click(QPoint(80, 105));
    EXPECT_EQ(table().shoe.Count(), 55);
    Click(QPoint(11, 11));
    EXPECT_EQ(table().shoe.Count(), 50);
}

TEST_F(Pointer, TheClickAfterAWinAnnouncesItAndPlaysOnTheNewDeal)
{
    EmptyAllButTheFoundations();

    // The click lands on the stock: after the message, the new deal's first
    // row, drawn, and its number in the caption.
    Click(StockCentre());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8("Вы успешно разложили пасьянс!"));
    EXPECT_EQ(prompts.shown[0].caption, QString::fromUtf8("Игра окончена"));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(table().shoe.Count(), 55);
    for (int p = 0; p < 5; ++p) {
        EXPECT_TRUE(table().HasCards({ReserveRow, p}));
        EXPECT_TRUE(ShowsItsTop(PileRef{ReserveRow, p})) << p;
    }
    EXPECT_TRUE(ShowsItsTop(kInner0));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Пасьянс \"Зюрвень\"    Расклад #%1").arg(table().dealNumber));
}

TEST_F(Pointer, TheClickAfterAWinOnAPilePicksItInTheNewDeal)
{
    EmptyAllButTheFoundations();
    Click(kInner2);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(FrameColour(kInner2), kYellow);
    EXPECT_TRUE(ShowsItsTop(kInner2));
}

TEST_F(Pointer, TheRightButtonDoesNotCheckForAWin)
{
    EmptyAllButTheFoundations();
    Click(kInner2, Qt::RightButton);
    EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace zyurven::test
