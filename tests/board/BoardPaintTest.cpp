// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>

#include "BoardFixture.h"
#include "board/CountPanel.h"
#include "ui/CardImageSet.h"

namespace zyurven::test {
namespace {

class BoardPaint : public BoardFixture {
protected:
    // The text of the counter label with this count index, as the count panel numbers them.
    QString Counter(int countIndex) const { return window->countPanel->Label(countIndex)->text(); }
};

TEST_F(BoardPaint, EveryPlaceShowsItsTopCardOrTheEmptyPlace)
{
    // Picture indices run suit by suit from the ace, 13 to a suit, so the Six of spades is 3 * 13
    // + 5.
    EXPECT_TRUE(Shows(kInner0, 0));                  // Ace of clubs
    EXPECT_TRUE(Shows(kInner1, 12));                 // King of clubs
    EXPECT_TRUE(Shows(kInner2, 51));                 // King of spades
    EXPECT_TRUE(Shows(kInner3, 39));                 // Ace of spades
    EXPECT_TRUE(Shows(kOuter1, 3 * 13 + 5));         // Six of spades
    EXPECT_TRUE(Shows(PileRef{OuterPiles, 2}, 26));  // Ace of hearts
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(Shows(PileRef{ReserveRow, p}, 52));
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(Shows(PileRef{Foundations, p}, 52));
    EXPECT_TRUE(Shows(kStorage, 52));
    EXPECT_TRUE(Shows(kStockPlace, 54));
    // Between the places the table stays green, and beyond them too.
    EXPECT_EQ(Pixel(5, 5), kGreen);
    // The grab of the widget is checked, not the canvas, since this point lies past every place.
    EXPECT_EQ(window->board->grab().toImage().pixel(600, 500) | 0xff000000u, kGreen);
}

TEST_F(BoardPaint, StockShowsTheChosenBackOrTheEmptyStock)
{
    // The expected pictures fit a back at index 54 plus the skin index: 26 gives 80 here and 3
    // gives 57 below.
    window->settings.skinIndex = 26;
    window->FormPaint();
    EXPECT_TRUE(Shows(kStockPlace, 80));

    // One card left still shows the back.
    for (int i = 0; i < kSlotCount; ++i)
        Arrange().shoe.slots[i].present = i == 7;
    window->settings.skinIndex = 3;
    window->FormPaint();
    EXPECT_TRUE(Shows(kStockPlace, 57));

    // With that card gone the stock shows picture 53, whatever back is chosen.
    Arrange().shoe.slots[7].present = 0;
    window->FormPaint();
    EXPECT_TRUE(Shows(kStockPlace, 53));
}

TEST_F(BoardPaint, ABackOutsideTheSetLeavesTheStockPlaceAsItWas)
{
    // Skin 27 finds no picture, and the place keeps the 54 it was first painted with.
    window->settings.skinIndex = 27;
    window->FormPaint();
    EXPECT_TRUE(Shows(kStockPlace, 54));
    window->settings.skinIndex = -1;
    window->FormPaint();
    EXPECT_TRUE(Shows(kStockPlace, 53));
}

TEST_F(BoardPaint, CountersShowThePileCounts)
{
    // Counters 0 to 3 show 1 at the deal and 4 to 7 show 10, so the indices do not follow the
    // label names' digits.
    const char* names[8] = {"lbl20", "lbl21", "lbl22", "lbl23", "lbl00", "lbl01", "lbl02", "lbl03"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(window->countPanel->Label(i)->objectName(), names[i]);
        EXPECT_EQ(Counter(i), i < 4 ? "1" : "10");
    }

    // A Seven of spades on inner pile 0 goes onto outer pile 1 (Six of spades).
    Arrange().PushCard(kInner0, Card{3, 6, 1, {}});
    // The count for inner pile 0 is raised by hand to match the pushed card, so that after the
    // move it reads 10 again.
    Arrange().pileCounts[4] = 11;
    Click(kInner0);
    Click(kOuter1);
    EXPECT_EQ(table().pileCounts[1], 2);
    EXPECT_EQ(Counter(1), "2");
    EXPECT_EQ(Counter(4), "10");
    EXPECT_TRUE(Shows(kOuter1, 3 * 13 + 6));
}

TEST_F(BoardPaint, LabelsAndOutlinesSitAtTheirPixels)
{
    EXPECT_EQ(window->lblStorage->text(), QString::fromUtf8("СКЛАД"));
    EXPECT_EQ(window->lblStorage->geometry(), QRect(1, 217, 89, 19));
    EXPECT_EQ(window->lblStorage->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(window->lblStorage->font().bold());
    EXPECT_EQ(window->lblStorage->font().pixelSize(), 16);

    struct Expected {
        int countIndex;
        QRect shape;
        QRect label;
    };
    const Expected expected[] = {
        {0, {557, 116, 25, 33}, {558, 123, 23, 19}}, {4, {557, 155, 25, 33}, {558, 162, 23, 25}},
        {6, {557, 194, 25, 33}, {558, 201, 23, 23}}, {2, {557, 233, 25, 33}, {558, 238, 23, 23}},
        {3, {496, 173, 25, 33}, {497, 179, 23, 22}}, {7, {527, 173, 25, 33}, {528, 179, 23, 23}},
        {5, {587, 173, 25, 33}, {588, 179, 23, 23}}, {1, {617, 173, 25, 33}, {619, 179, 23, 23}},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(window->countPanel->Shape(e.countIndex)->geometry(), e.shape) << e.countIndex;
        QLabel* label = window->countPanel->Label(e.countIndex);
        EXPECT_EQ(label->geometry(), e.label) << e.countIndex;
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_TRUE(label->font().bold());
    }

    // What the window shows: white outline and text over the green.
    const QImage shot = window->board->grab().toImage();
    // Each outline is 25 by 33 with its corners cut, so the very corner pixel stays green while
    // its edges are white.
    EXPECT_EQ(shot.pixel(557 + 12, 116) | 0xff000000u, qRgb(255, 255, 255));  // top edge of Shape3
    EXPECT_EQ(shot.pixel(557, 116 + 16) | 0xff000000u, qRgb(255, 255, 255));  // its left edge
    EXPECT_EQ(shot.pixel(557, 116) | 0xff000000u, kGreen);                    // a cut corner
    EXPECT_EQ(shot.pixel(641, 190) | 0xff000000u, qRgb(255, 255, 255));       // Shape7's right edge under lbl21
    int white = 0;
    // Counts white pixels inside the storage label's rectangle (x 1 to 89, y 217 to 235); more
    // than 60 means text was drawn there, not just a few stray dots.
    for (int y = 217; y < 236; ++y)
        for (int x = 1; x < 90; ++x)
            white += (shot.pixel(x, y) | 0xff000000u) == qRgb(255, 255, 255);
    EXPECT_GT(white, 60) << "the storage caption is drawn";
}

TEST_F(BoardPaint, RepaintKeepsFramesAndOnlyRedrawsTheSelection)
{
    // A frame left over from a blink stays through a repaint.
    window->DrawPileFrame(kReserve0, hkRefuse);
    window->FormPaint();
    EXPECT_EQ(FrameColour(kReserve0), kRed);

    // The picked pile's frame is drawn in the current colour: yellow while
    // picked, the table green as the right button drops the pick.
    Click(kInner2);
    // Once the pile is picked, a refusal frame drawn over it gives way on repaint to the
    // selection's yellow.
    window->DrawPileFrame(kInner2, hkRefuse);
    window->FormPaint();
    EXPECT_EQ(FrameColour(kInner2), kYellow);
    window->DrawPileFrame(kInner2, hkRefuse);
    // The right button drops the pick and redraws that frame in the table's green.
    Click(kInner2, Qt::RightButton);
    EXPECT_EQ(FrameColour(kInner2), kGreen);
}

TEST_F(BoardPaint, ErasingTheBackgroundRemovesFramesInItsArea)
{
    window->DrawPileFrame(kReserve0, hkSelect);
    window->DrawPileFrame(kInner0, hkSelect);
    const Place inner = *PlaceOf(kInner0);
    // The 100 by 120 region, starting 10 pixels left of and above inner pile 0, covers its frame
    // but not that of reserve 0, which keeps its yellow.
    window->board->EraseBackground(QRegion(inner.left - 10, inner.top - 10, 100, 120));
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    EXPECT_EQ(FrameColour(kReserve0), kYellow);
    EXPECT_TRUE(Shows(kInner0, 0));
}

TEST_F(BoardPaint, AWindowExposeErasesAndRepaints)
{
    window->show();
    window->DrawPileFrame(kInner0, hkSelect);
    window->DrawPileFrame(kReserve0, hkSelect);
    // An expose event is in the window's coordinates, so the board's offset within the window is
    // added to the region.
    const QPoint origin = window->board->mapTo(window.get(), QPoint(0, 0));
    const Place inner = *PlaceOf(kInner0);
    QExposeEvent expose(QRegion(inner.left - 5 + origin.x(), inner.top - 5 + origin.y(), 90, 110));
    QCoreApplication::sendEvent(window->windowHandle(), &expose);
    EXPECT_EQ(FrameColour(kInner0), kGreen);
    EXPECT_EQ(FrameColour(kReserve0), kYellow);
    EXPECT_TRUE(Shows(kInner0, 0));
}

TEST_F(BoardPaint, ALargerWindowLeavesTheBoardWhereItWas)
{
    window->show();
    // After the resize the board stays where it was: places and counters keep their pixels, and
    // the new area past them is green.
    window->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shows(kInner0, 0));
    EXPECT_TRUE(Shows(kStockPlace, 54));
    const QImage shot = window->board->grab().toImage();
    ASSERT_GE(shot.width(), 1000);
    EXPECT_EQ(shot.pixel(900, 700) | 0xff000000u, kGreen);
    EXPECT_EQ(
        shot.copy(kStockPlace.left, kStockPlace.top, kCardWidth, kCardHeight).convertToFormat(QImage::Format_RGB32),
        CardImageSet::Embedded().Picture(54));
    EXPECT_EQ(window->countPanel->Shape(1)->geometry(), QRect(617, 173, 25, 33));
}

}  // namespace
}  // namespace zyurven::test
