// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board picture's pre-mapped memory: an image like any other, whose
// memory lives exactly as long as the last image sharing it.
#include "platform/PrefaultedImage.h"

#include <gtest/gtest.h>

#include "board/PileLayout.h"

namespace zyurven {
namespace {

TEST(PrefaultedImage, IsAWritableRgbImageOfTheSizeAsked)
{
    // The board's size, small ones, and the board at twice its size, which is
    // held in huge pages (2 MB and more), with rows past the last whole one.
    for (const QSize size : {QSize(kBoardWidth, kBoardHeight), QSize(2, 1), QSize(1913, 7),
                             QSize(2 * kBoardWidth, 2 * kBoardHeight), QSize(1024, 512)}) {
        QImage image = NewPrefaultedImage(size);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        image.fill(QColor(0, 128, 0));
        image.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 128, 0)) << size.width() << "x" << size.height();
        EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(0, size.height() / 2), qRgb(0, 128, 0));
    }
    EXPECT_TRUE(NewPrefaultedImage(QSize(0, 0)).isNull());
}

TEST(PrefaultedImage, MemoryOutlivesTheFirstImageWhileACopyRemains)
{
    QImage image = NewPrefaultedImage(QSize(64, 64));
    image.fill(qRgb(1, 2, 3));
    const QImage copy = image;
    image = QImage();  // the copy alone holds the memory now
    EXPECT_EQ(copy.pixel(63, 63), qRgb(1, 2, 3));
}

TEST(PrefaultedImage, DrawingOnOneOfTwoSharersLeavesTheOtherAsItWas)
{
    QImage image = NewPrefaultedImage(QSize(8, 8));
    image.fill(qRgb(0, 128, 0));
    const QImage before = image;
    image.setPixel(3, 3, qRgb(255, 255, 0));
    EXPECT_EQ(before.pixel(3, 3), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 0));
}

}  // namespace
}  // namespace zyurven
