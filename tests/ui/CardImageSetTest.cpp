// SPDX-License-Identifier: GPL-3.0-or-later
//
// The embedded card pictures: their number and size, the rounded table-green
// corners, the outline colours and drawing through CardImageSet.
#include "ui/CardImageSet.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <climits>

namespace zyurven {
namespace {

const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// The corner pixel and its two neighbours along the edges, at all corners.
QList<QPoint> CornerPixels()
{
    const int r = kCardWidth - 1, b = kCardHeight - 1;
    return {{0, 0}, {1, 0}, {0, 1},     {r, 0}, {r - 1, 0}, {r, 1},
            {0, b}, {1, b}, {0, b - 1}, {r, b}, {r - 1, b}, {r, b - 1}};
}

// Midpoints of the four edges, on the outline.
QList<QPoint> EdgePixels()
{
    return {{kCardWidth / 2, 0},
            {kCardWidth / 2, kCardHeight - 1},
            {0, kCardHeight / 2},
            {kCardWidth - 1, kCardHeight / 2}};
}

QImage Picture(int index)
{
    return CardImageSet::Embedded().Picture(index);
}

TEST(CardImageSet, HoldsEightyOnePicturesOfCardSize)
{
    for (int i = 0; i < kImageCount; ++i) {
        const QImage pic = Picture(i);
        ASSERT_FALSE(pic.isNull()) << "picture " << i;
        EXPECT_EQ(pic.size(), QSize(71, 96)) << "picture " << i;
        EXPECT_FALSE(pic.hasAlphaChannel()) << "picture " << i;
    }
    for (int i : {-1, 81, 200})
        EXPECT_TRUE(Picture(i).isNull()) << "index " << i;
}

TEST(CardImageSet, PicturesAreAllDifferent)
{
    QSet<QByteArray> seen;
    for (int i = 0; i < kImageCount; ++i) {
        const QImage pic = Picture(i);
        const QByteArray bytes(reinterpret_cast<const char*>(pic.constBits()), pic.sizeInBytes());
        EXPECT_TRUE(!seen.contains(bytes)) << "picture " << i << " repeats an earlier one";
        seen.insert(bytes);
    }
}

TEST(CardImageSet, CardPicturesHaveTableGreenCorners)
{
    for (int i = 0; i < kImageCount; ++i) {
        if (i == kEmptyStockImage)
            continue;
        const QImage pic = Picture(i);
        for (const QPoint& at : CornerPixels())
            EXPECT_EQ(pic.pixel(at), kGreen) << "picture " << i << " at " << at.x() << "," << at.y();
        // The pixel diagonally inside the corner belongs to the card (the
        // empty place is table green itself).
        if (i != 52) {
            EXPECT_NE(pic.pixel(1, 1), kGreen) << "picture " << i;
        }
    }
}

TEST(CardImageSet, EmptyStockHasSquareCornersAndABrightRing)
{
    const QImage pic = Picture(kEmptyStockImage);
    for (const QPoint& at : CornerPixels())
        EXPECT_EQ(pic.pixel(at), kBlack) << at.x() << "," << at.y();
    EXPECT_EQ(pic.pixel(35, 48), kGreen);                // the hole of the ring
    EXPECT_EQ(pic.pixel(35 + 18, 48), qRgb(0, 255, 0));  // the ring itself
    EXPECT_EQ(pic.pixel(8, 48), kGreen);                 // table outside it
}

TEST(CardImageSet, OutlineIsRedOnRedPipCardsAndBlackElsewhere)
{
    struct Case {
        int index;
        QRgb outline;
        const char* card;
    };
    const Case cases[] = {
        {0, kBlack, "Ace of clubs"},    {9, kBlack, "ten of clubs"},      {13, kRed, "Ace of diamonds"},
        {22, kRed, "ten of diamonds"},  {23, kBlack, "Jack of diamonds"}, {26, kRed, "Ace of hearts"},
        {35, kRed, "ten of hearts"},    {37, kBlack, "Queen of hearts"},  {39, kBlack, "Ace of spades"},
        {51, kBlack, "King of spades"}, {52, kBlack, "empty place"},      {53, kBlack, "empty stock"},
        {54, kBlack, "first back"},     {80, kBlack, "last back"},
    };
    for (const Case& c : cases) {
        const QImage pic = Picture(c.index);
        for (const QPoint& at : EdgePixels())
            EXPECT_EQ(pic.pixel(at), c.outline) << c.card << " at " << at.x() << "," << at.y();
    }
}

TEST(CardImageSet, SuitsAreInClubsDiamondsHeartsSpadesOrder)
{
    // Red pips appear on the diamonds and hearts only.
    auto redPixels = [](int index) {
        const QImage pic = Picture(index);
        int count = 0;
        for (int y = 1; y < kCardHeight - 1; ++y)
            for (int x = 1; x < kCardWidth - 1; ++x)
                count += qRed(pic.pixel(x, y)) > 200 && qGreen(pic.pixel(x, y)) < 60;
        return count;
    };
    for (int rank = 0; rank < 10; ++rank) {
        EXPECT_EQ(redPixels(0 * 13 + rank), 0) << "clubs rank " << rank;
        EXPECT_GT(redPixels(1 * 13 + rank), 20) << "diamonds rank " << rank;
        EXPECT_GT(redPixels(2 * 13 + rank), 20) << "hearts rank " << rank;
        EXPECT_EQ(redPixels(3 * 13 + rank), 0) << "spades rank " << rank;
    }
}

TEST(CardImageSet, DrawPaintsThePictureOpaqueAtThePlace)
{
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.fill(qRgb(255, 0, 255));
    {
        QPainter p(&screen);
        CardImageSet::Embedded().Draw(p, 10, 20, 22);
    }
    EXPECT_EQ(screen.copy(10, 20, 71, 96), Picture(22));
    EXPECT_EQ(screen.pixel(10, 20), kGreen);
    EXPECT_EQ(screen.pixel(9, 20), qRgb(255, 0, 255));
    EXPECT_EQ(screen.pixel(81, 116), qRgb(255, 0, 255));
}

TEST(CardImageSet, IndexOutsideTheSetDrawsNothing)
{
    QImage screen(100, 120, QImage::Format_RGB32);
    screen.fill(qRgb(12, 34, 56));
    const QImage before = screen;
    {
        QPainter p(&screen);
        for (int index : {-1, 81, 1000, INT_MIN, INT_MAX})
            CardImageSet::Embedded().Draw(p, 5, 5, index);
    }
    EXPECT_EQ(screen, before);
}

}  // namespace
}  // namespace zyurven

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
