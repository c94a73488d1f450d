// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where logical pixels land on the device's pixels: rectangles that meet
// meet there too, fills and pictures take exactly the device pixels between
// their edges, at every ratio.
#include "ui/DeviceGrid.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zyurven {
namespace {

const QRgb kPaper = qRgb(10, 20, 30);

// A canvas of `logical` size at `ratio`, all paper.
QImage Canvas(QSize logical, qreal ratio)
{
    QImage image(DeviceRect(QRect(QPoint(), logical), ratio).size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kPaper);
    return image;
}

// How many device pixels differ from `expected` (a function of x, y).
template <class Expected>
int Wrong(const QImage& image, Expected expected)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wrong += (image.pixel(x, y) | 0xff000000u) != expected(x, y);
    return wrong;
}

class Grid : public ::testing::TestWithParam<double> {};

TEST_P(Grid, NeighboursShareTheirEdge)
{
    const qreal ratio = GetParam();
    // The board's columns: 71 wide, 10 apart, from x = 10.
    for (int left = 10; left < 500; left += 81) {
        const QRect card = DeviceRect(QRect(left, 10, 71, 96), ratio);
        const QRect gap = DeviceRect(QRect(left + 71, 10, 10, 96), ratio);
        EXPECT_EQ(card.left() + card.width(), gap.left()) << "at " << left;
        EXPECT_EQ(card.top(), gap.top());
        EXPECT_GE(card.width(), static_cast<int>(71 * ratio));
        EXPECT_LE(card.width(), static_cast<int>(71 * ratio) + 1);
    }
    EXPECT_EQ(DeviceLineWidth(ratio), std::max(1, static_cast<int>(std::lround(ratio))));
}

TEST_P(Grid, AFillTakesExactlyItsDevicePixels)
{
    const qreal ratio = GetParam();
    QImage image = Canvas(QSize(120, 90), ratio);
    const QRect rects[] = {{3, 4, 71, 2}, {74, 4, 1, 50}, {7, 33, 9, 9}, {0, 89, 120, 1}};
    const QRgb colours[] = {qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    {
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i)
            FillOnGrid(painter, rects[i], QColor(colours[i]));
    }
    EXPECT_EQ(Wrong(image,
                    [&](int x, int y) {
                        for (int i = 3; i >= 0; --i)
                            if (DeviceRect(rects[i], ratio).contains(x, y))
                                return colours[i];
                        return kPaper;
                    }),
              0);
}

TEST_P(Grid, APictureIsCopiedPixelForPixel)
{
    const qreal ratio = GetParam();
    QImage image = Canvas(QSize(200, 130), ratio);
    for (const QRect logical : {QRect(10, 10, 71, 96), QRect(91, 10, 71, 96), QRect(17, 23, 5, 3)}) {
        const QRect device = DeviceRect(logical, ratio);
        // Every pixel of the picture different from its neighbours.
        QImage picture(device.size(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 2 * 255));
        QImage drawn = image.copy();
        {
            QPainter painter(&drawn);
            DrawOnGrid(painter, logical, picture, picture.rect());
        }
        EXPECT_EQ(Wrong(drawn,
                        [&](int x, int y) {
                            return device.contains(x, y) ? picture.pixel(x - device.left(), y - device.top()) : kPaper;
                        }),
                  0)
            << "picture at " << logical.x() << "," << logical.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, Grid, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0));

}  // namespace
}  // namespace zyurven
