// The board on screens of other device-pixel ratios: the layout stays in
// logical pixels, every picture, frame and outline is drawn for the device
// pixels, and a window moved to a screen of another ratio is drawn afresh.
// The offscreen platform gives these tests screens of ratios 1, 1.25, 1.5,
// 1.75 and 2 (tests/board/CMakeLists.txt).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

#include "FakePrompts.h"
#include "board/BoardPainter.h"
#include "board/CountPanel.h"
#include "board/MainUnit.h"
#include "board/PileLayout.h"
#include "ui/CardImageSet.h"
#include "ui/DeviceGrid.h"

namespace zyurven::test {
namespace {

constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QScreen* ScreenOfRatio(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

class Ratio : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        ASSERT_NE(ScreenOfRatio(1), nullptr) << "the test's screens are missing";
        window = std::make_unique<TfrmMain>();
        window->StartNewGame(1);
        window->setScreen(ScreenOfRatio(1));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        MoveTo(GetParam());
    }

    void TearDown() override { window.reset(); }

    // Moves the window to the screen of `ratio` and lets it settle there.
    void MoveTo(qreal ratio)
    {
        QScreen* screen = ScreenOfRatio(ratio);
        ASSERT_NE(screen, nullptr) << "no screen of ratio " << ratio;
        window->setScreen(screen);
        window->move(screen->geometry().topLeft() + QPoint(20, 20));
        QCoreApplication::processEvents();
        ASSERT_EQ(window->devicePixelRatioF(), ratio);
    }

    qreal ratio() const { return GetParam(); }
    const QImage& canvas() const { return window->board->Image(); }
    QRgb Pixel(int x, int y) const { return canvas().pixel(x, y) | 0xff000000u; }
    QRect Device(Place place) const
    {
        return DeviceRect(QRect(place.left, place.top, kCardWidth, kCardHeight), ratio());
    }

    FakePrompts prompts;
    std::unique_ptr<TfrmMain> window;
};

TEST_P(Ratio, TheLayoutStaysInLogicalPixels)
{
    EXPECT_EQ(window->board->size(), QSize(kBoardWidth, kBoardHeight));
    EXPECT_EQ(window->lblStorage->geometry(), QRect(1, 217, 89, 19));
    EXPECT_EQ(window->countPanel->Shape(0)->geometry(), QRect(557, 116, 25, 33));
    EXPECT_EQ(window->countPanel->Label(1)->geometry(), QRect(619, 179, 23, 23));
    EXPECT_EQ(canvas().devicePixelRatio(), ratio());
    EXPECT_EQ(canvas().size(), DeviceRect(QRect(QPoint(0, 0), PaintedArea()), ratio()).size());
}

// Each place shows its picture drawn for exactly the device pixels between
// its edges, with the table green right outside them.
TEST_P(Ratio, EveryPictureIsDrawnForItsDevicePixels)
{
    const Table& table = window->GameTable();
    struct Shown {
        Place place;
        int index;
    };
    std::vector<Shown> shown{{kStockPlace, StockImageIndex(table, window->settings.skinIndex)}};
    for (const PileRef pile : kPlacedPiles)
        shown.push_back({*PlaceOf(pile), table.TopImageIndex(pile)});
    for (const Shown& s : shown) {
        const QRect device = Device(s.place);
        const QImage expected = CardImageSet::Embedded().Picture(s.index, device.size());
        ASSERT_EQ(expected.size(), device.size());
        EXPECT_EQ(canvas().copy(device), expected)
            << "picture " << s.index << " at " << s.place.left << "," << s.place.top;
        const int middleX = device.left() + device.width() / 2, middleY = device.top() + device.height() / 2;
        EXPECT_EQ(Pixel(device.left() - 1, middleY), kGreen);
        EXPECT_EQ(Pixel(device.right() + 1, middleY), kGreen);
        EXPECT_EQ(Pixel(middleX, device.top() - 1), kGreen);
        EXPECT_EQ(Pixel(middleX, device.bottom() + 1), kGreen);
    }
}

// The frame of a picked pile lies right against the picture on all four
// sides, in whole device pixels of one width, and dropping the pick removes
// every pixel of it.
TEST_P(Ratio, APickedPilesFrameIsWholeAndGoesWhole)
{
    const PileRef pile{InnerPiles, 0};
    const Place place = *PlaceOf(pile);
    const QImage before = canvas().copy();
    window->FormMouseUp(Qt::LeftButton, place.left + 30, place.top + 40);
    ASSERT_EQ(window->Controller().play().selection, pile);

    const QRect card = Device(place);
    const int band = static_cast<int>(std::lround(2 * ratio()));
    const QRect outer = card.adjusted(-band, -band, band, band);
    int wrong = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!card.contains(x, y) && Pixel(x, y) != kYellow)
                ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the frame's band that are not yellow";
    // The band is no wider than that (past it: green), and the picture is
    // untouched.
    EXPECT_EQ(Pixel(outer.right() + 1, card.center().y()), kGreen);
    EXPECT_EQ(Pixel(card.center().x(), outer.bottom() + 1), kGreen);
    EXPECT_EQ(canvas().copy(card), before.copy(card));

    window->FormMouseUp(Qt::RightButton, 5, 5);
    EXPECT_EQ(canvas(), before);
}

// The counters' outlines: every line one logical pixel wide in whole device
// pixels, the corners cut.
TEST_P(Ratio, CounterOutlinesAreWholeDevicePixels)
{
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.devicePixelRatio(), ratio());
    const QWidget* shape = window->countPanel->Shape(0);
    const QRect box = DeviceRect(QRect(shape->mapTo(window.get(), QPoint(0, 0)), shape->size()), ratio());
    const int line = DeviceLineWidth(ratio());
    const auto pixel = [&](int x, int y) { return shot.pixel(x, y) | 0xff000000u; };
    const int middleX = box.center().x(), middleY = box.center().y() + box.height() / 4;
    for (int i = 0; i < line; ++i) {
        EXPECT_EQ(pixel(middleX, box.top() + i), kWhite);
        EXPECT_EQ(pixel(middleX, box.bottom() - i), kWhite);
        EXPECT_EQ(pixel(box.left() + i, middleY), kWhite);
        EXPECT_EQ(pixel(box.right() - i, middleY), kWhite);
    }
    EXPECT_EQ(pixel(middleX, box.top() + line), kGreen);
    EXPECT_EQ(pixel(box.left() + line, middleY), kGreen);
    EXPECT_EQ(pixel(box.left(), box.top()), kGreen);
    EXPECT_EQ(pixel(box.left() + line, box.top() + line), kWhite);
}

// Back on a screen of ratio 1 the board is the classic one, pixel for pixel.
TEST_P(Ratio, BackOnRatioOneTheBoardIsAsAlways)
{
    MoveTo(1);
    EXPECT_EQ(canvas().devicePixelRatio(), 1);
    TfrmMain reference;
    reference.StartNewGame(1);
    reference.board->EraseBackground(QRect(0, 0, kBoardWidth, kBoardHeight));
    EXPECT_EQ(canvas(), reference.board->Image());
}

INSTANTIATE_TEST_SUITE_P(Screens, Ratio, ::testing::Values(1.25, 1.5, 1.75, 2.0));

}  // namespace
}  // namespace zyurven::test
