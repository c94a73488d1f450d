// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "board/BoardPainter.h"
#include "board/FramePen.h"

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

}  // namespace
}  // namespace zyurven
