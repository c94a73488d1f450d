// SPDX-License-Identifier: GPL-3.0-or-later
//
// The embedded card pictures: their number and size, the rounded table-green
// corners, the outline colours and drawing through CardImageSet.
#include "ui/CardImageSet.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#include <QSet>

#include "resources/art/CardDrawing.h"
#include "resources/art/CardRecordings.h"
#include "resources/art/Weave.h"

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

// The pictures of ratios 1 and 2 are drawn from the executable's bytes where
// they lie: uncompressed and on a four-byte boundary, as a 32-bit image's
// rows must be (else the game would copy them at start-up, 2 and 9 MB).
TEST(CardImageSet, ThePicturesLieReadyInTheExecutable)
{
    for (const char* name : {":/cards/cards.rgb32", ":/cards/cards@2x.rgb32"}) {
        const QResource resource(QString::fromLatin1(name));
        ASSERT_TRUE(resource.isValid()) << name;
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << name;
        EXPECT_EQ(reinterpret_cast<quintptr>(resource.data()) % 4, 0u) << name;
    }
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

// The sizes pictures get on screens of ratios 1.25, 1.5, 1.75, 2 and 3: the
// height is exact, the width one of two, by the place's edges.
const QSize kDeviceSizes[] = {{88, 120},  {89, 120},  {106, 144}, {107, 144},
                              {124, 168}, {125, 168}, {142, 192}, {213, 288}};

int LineWidthOf(QSize size)
{
    return std::max(1, static_cast<int>(std::lround(size.height() / 96.0)));
}

TEST(CardImageSetAtOtherSizes, EveryPictureIsDrawnForItsSizeWithCornersAndOutline)
{
    for (const QSize size : kDeviceSizes) {
        const int line = LineWidthOf(size);
        const int w = size.width(), h = size.height();
        for (int i = 0; i < kImageCount; ++i) {
            const QImage pic = CardImageSet::Embedded().Picture(i, size);
            ASSERT_EQ(pic.size(), size) << "picture " << i;
            EXPECT_FALSE(pic.hasAlphaChannel());
            // The corners: cut to the green across two lines' width (square
            // and black on the empty stock).
            const QRgb corner = i == kEmptyStockImage ? kBlack : kGreen;
            for (const QPoint at : {QPoint(0, 0), QPoint(2 * line - 1, 0), QPoint(w - 1, 2 * line - 1),
                                    QPoint(0, h - 1), QPoint(w - 1, h - 1)})
                EXPECT_EQ(pic.pixel(at), corner) << "picture " << i << " at " << at.x() << "," << at.y();
            // The outline: one line's width on every edge, its colour the
            // picture's own.
            const QRgb outline = art::OutlineOf(i).rgb();
            for (int k = 0; k < line; ++k) {
                EXPECT_EQ(pic.pixel(w / 2, k), outline) << "picture " << i << " size " << w << "x" << h;
                EXPECT_EQ(pic.pixel(w / 2, h - 1 - k), outline);
                EXPECT_EQ(pic.pixel(k, h / 2), outline);
                EXPECT_EQ(pic.pixel(w - 1 - k, h / 2), outline);
            }
        }
        for (int i : {-1, 81})
            EXPECT_TRUE(CardImageSet::Embedded().Picture(i, size).isNull());
    }
}

// The pictures are drawn for their pixels, not blown up from 71 x 96: no two
// neighbouring rows or columns of a card back alike, as a blow-up repeats
// them, and more than a few pixels unlike the blow-up.
TEST(CardImageSetAtOtherSizes, ABackIsNoBlowUp)
{
    const int back = kFirstBackImage;  // the first card back, the one a new player sees
    for (const QSize size : kDeviceSizes) {
        const QImage pic = CardImageSet::Embedded().Picture(back, size);
        const QImage blownUp = Picture(back).scaled(size);
        const QRect inside = pic.rect().adjusted(4, 4, -4, -4);
        int sameRows = 0, sameColumns = 0, unlike = 0;
        for (int y = inside.top(); y < inside.bottom(); ++y) {
            bool same = true;
            for (int x = inside.left(); x <= inside.right() && same; ++x)
                same = pic.pixel(x, y) == pic.pixel(x, y + 1);
            sameRows += same;
        }
        for (int x = inside.left(); x < inside.right(); ++x) {
            bool same = true;
            for (int y = inside.top(); y <= inside.bottom() && same; ++y)
                same = pic.pixel(x, y) == pic.pixel(x + 1, y);
            sameColumns += same;
        }
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                unlike += pic.pixel(x, y) != blownUp.pixel(x, y);
        EXPECT_EQ(sameRows, 0) << size.width() << "x" << size.height();
        EXPECT_EQ(sameColumns, 0) << size.width() << "x" << size.height();
        EXPECT_GT(unlike, inside.width() * inside.height() / 2) << size.width() << "x" << size.height();
    }
}

// The empty place at any size: table green and black dots of one line's
// width square, nothing in between (no blurred grey, no moiré of uneven dots).
TEST(CardImageSetAtOtherSizes, TheEmptyPlaceHasEvenDots)
{
    for (const QSize size : kDeviceSizes) {
        const int dot = LineWidthOf(size);
        const QImage pic = CardImageSet::Embedded().Picture(52, size);
        const QRect inside = pic.rect().adjusted(dot, dot, -dot, -dot);
        int dots = 0, wrong = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb p = pic.pixel(x, y);
                if (p != kGreen && p != kBlack) {
                    ++wrong;
                    continue;
                }
                // The top-left pixel of a dot: the whole square is black,
                // the pixels around it green.
                if (p == kBlack && pic.pixel(x - 1, y) == kGreen && pic.pixel(x, y - 1) == kGreen) {
                    ++dots;
                    for (int dy = -1; dy <= dot; ++dy)
                        for (int dx = -1; dx <= dot; ++dx) {
                            const bool inDot = dx >= 0 && dy >= 0 && dx < dot && dy < dot;
                            wrong += pic.pixel(x + dx, y + dy) != (inDot ? kBlack : kGreen);
                        }
                }
            }
        EXPECT_EQ(wrong, 0) << size.width() << "x" << size.height();
        EXPECT_GT(dots, size.width() * size.height() / (8 * dot * dot) / 2) << size.width() << "x" << size.height();
    }
}

// The pictures drawn at run time come from the same drawings as the ones the
// build drew for ratio 2: drawn again from the embedded drawings they are the
// same, pixel for pixel.
TEST(CardImageSetAtOtherSizes, TheDrawingsGiveTheBuildsPicturesAtRatioTwo)
{
    const QResource resource(QStringLiteral(":/cards/cards.rec"));
    const std::optional<art::CardRecordings> recordings = art::CardRecordings::Read(resource.uncompressedData());
    ASSERT_TRUE(recordings.has_value());
    for (int i = 0; i < kImageCount; ++i) {
        const bool drawnByRule = i == 52 || i == kEmptyStockImage ||
            (i >= kFirstBackImage && art::IsWoven(kCardBacks[i - kFirstBackImage].design));
        EXPECT_EQ(recordings->At(i).paint.isEmpty(), drawnByRule) << "picture " << i;
        EXPECT_EQ(art::DrawCardPicture(i, QSize(142, 192), *recordings),
                  CardImageSet::Embedded().Picture(i, QSize(142, 192)))
            << "picture " << i;
    }
}

TEST(CardImageSetAtOtherSizes, DrawingsThatAreNoneAreRefused)
{
    EXPECT_FALSE(art::CardRecordings::Read({}).has_value());
    EXPECT_FALSE(art::CardRecordings::Read("ZYVR and something else").has_value());
    const QResource resource(QStringLiteral(":/cards/cards.rec"));
    const QByteArray whole = resource.uncompressedData();
    EXPECT_FALSE(art::CardRecordings::Read(whole.left(whole.size() - 1)).has_value());
    EXPECT_FALSE(art::CardRecordings::Read(whole + "x").has_value());
    EXPECT_TRUE(art::CardRecordings::Unpack("not a picture").isNull());
}

TEST(CardImageSetAtOtherSizes, DrawOnAPainterOfAnotherRatioUsesTheDevicePixels)
{
    QImage screen(300, 300, QImage::Format_RGB32);
    screen.setDevicePixelRatio(1.5);
    screen.fill(qRgb(255, 0, 255));
    {
        QPainter p(&screen);
        CardImageSet::Embedded().Draw(p, 91, 10, 22);
    }
    // 91 * 1.5 = 136.5 and 162 * 1.5 = 243: 107 pixels from 137.
    EXPECT_EQ(screen.copy(137, 15, 106, 144), CardImageSet::Embedded().Picture(22, QSize(106, 144)));
    EXPECT_EQ(screen.pixel(136, 50), qRgb(255, 0, 255));
    EXPECT_EQ(screen.pixel(243, 50), qRgb(255, 0, 255));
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
