// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "board/BoardPainter.h"
#include "board/FramePen.h"
#include "board/PileLayout.h"
#include "ui/DeviceGrid.h"

namespace zyurven {
namespace {

constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kInk = qRgb(255, 255, 0);

QImage Stroke(const std::vector<QPoint>& points)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(kGreen);
    QPainter painter(&image);
    StrokeTwoPixelPolyline(painter, points, QColor(kInk));
    return image;
}

// Every pixel of the image is ink exactly where `inked` says so.
void ExpectInk(const QImage& image, const std::function<bool(int, int)>& inked)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = (image.pixel(x, y) | 0xff000000u) == kInk;
            if (ink != inked(x, y) && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << (ink ? " inked" : " not inked");
        }
}

TEST(FramePen, PointsGetATwoByTwoDot)
{
    ExpectInk(Stroke({QPoint(20, 30)}), [](int x, int y) { return (x == 19 || x == 20) && (y == 29 || y == 30); });
}

TEST(FramePen, StraightLinesCoverTheRowOrColumnBeforeThem)
{
    ExpectInk(Stroke({QPoint(10, 40), QPoint(60, 40)}),
              [](int x, int y) { return (y == 39 || y == 40) && x >= 9 && x <= 60; });
    ExpectInk(Stroke({QPoint(70, 80), QPoint(70, 20)}),
              [](int x, int y) { return (x == 69 || x == 70) && y >= 19 && y <= 80; });
}

// The pile frame hugs the picture at (L, T) (which covers L..L+70, T..T+95)
// with a two-pixel band; only at its start, top left, the pen's first dot
// reaches one pixel further.
TEST(FramePen, PileFrameHugsThePicture)
{
    constexpr int L = 60;
    constexpr int T = 50;
    const auto points = FramePoints(L, T);
    EXPECT_EQ(points[0], QPoint(L - 2, T - 2));
    EXPECT_EQ(points[1], QPoint(L + 72, T - 1));
    EXPECT_EQ(points[2], QPoint(L + 72, T + 97));
    EXPECT_EQ(points[3], QPoint(L - 1, T + 97));
    EXPECT_EQ(points[4], QPoint(L - 1, T - 2));
    ExpectInk(Stroke({points.begin(), points.end()}), [](int x, int y) {
        if (y == T - 3)
            return x >= L - 3 && x <= L - 1;
        if (y == T - 2)
            return x >= L - 3 && x <= L + 72;
        if (y == T - 1 || y == T + 96 || y == T + 97)
            return x >= L - 2 && x <= L + 72;
        if (y >= T && y <= T + 95)
            return x == L - 2 || x == L - 1 || x == L + 71 || x == L + 72;
        return false;
    });
}

// Pixel centres sit on whole coordinates: a line one pixel lower at its end
// than at its start takes rows y-1 and y only at its very first column and
// rows y and y+1 everywhere after it.
TEST(FramePen, ASlightlySlopedLineKeepsToWholeRows)
{
    ExpectInk(Stroke({QPoint(10, 20), QPoint(84, 21)}), [](int x, int y) {
        if (x == 9 || x == 10)
            return y == 19 || y == 20;
        return x >= 11 && x <= 84 && (y == 20 || y == 21);
    });
}

// The frame drawn for the device pixels is, at ratio 1, the pen's frame pixel
// for pixel, around every place of the board.
TEST(FramePen, TheDeviceFrameAtRatioOneIsThePensFrame)
{
    for (const PileRef pile : kPlacedPiles) {
        const Place place = *PlaceOf(pile);
        const auto points = FramePoints(place.left, place.top);
        QImage pen(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
        pen.fill(kGreen);
        QImage device = pen;
        {
            QPainter painter(&pen);
            StrokeTwoPixelPolyline(painter, points, QColor(kInk));
        }
        {
            QPainter painter(&device);
            FillPileFrame(painter, QRect(place.left, place.top, kPlaceWidth, kPlaceHeight), QColor(kInk));
        }
        EXPECT_EQ(device, pen) << "pile " << pile.group << "," << pile.index;
    }
}

// At other ratios: the band is round(2 * ratio) device pixels wide on every
// side, right against the picture's device pixels, and the pen's corner
// pixels one line's width outside it; drawn in green it leaves nothing.
TEST(FramePen, TheDeviceFrameMeetsThePictureAtEveryRatio)
{
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        QImage image(DeviceRect(QRect(0, 0, kBoardWidth, kBoardHeight), ratio).size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(kGreen);
        const QImage blank = image.copy();
        const Place place = *PlaceOf({InnerPiles, 3});
        const QRect logical(place.left, place.top, kPlaceWidth, kPlaceHeight);
        {
            QPainter painter(&image);
            FillPileFrame(painter, logical, QColor(kInk));
        }
        const QRect card = DeviceRect(logical, ratio);
        const int band = static_cast<int>(std::lround(2 * ratio));
        const int line = DeviceLineWidth(ratio);
        const QRect outer = card.adjusted(-band, -band, band, band);
        ExpectInk(image, [&](int x, int y) {
            const bool corner = x >= outer.left() - line && x < card.left() && y >= outer.top() - line &&
                y < outer.top() + line && (y < outer.top() || x < outer.left());
            return (outer.contains(x, y) && !card.contains(x, y)) || corner;
        });
        {
            QPainter painter(&image);
            FillPileFrame(painter, logical, QColor(kGreen));
        }
        EXPECT_EQ(image, blank) << "ratio " << ratio;
    }
}

}  // namespace
}  // namespace zyurven
