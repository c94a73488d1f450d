// A main window on deal 1 with scripted prompts, its whole board painted.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <memory>
#include <vector>

#include "FakePrompts.h"
#include "board/BoardPainter.h"
#include "board/MainUnit.h"
#include "board/PileLayout.h"
#include "support/VisibleTable.h"
#include "ui/CardImageSet.h"

namespace zyurven::test {

// Deal 1 opens with these tops: inner piles Ace of clubs, King of clubs, King
// of spades, Ace of spades; outer piles Ace of spades, Six of spades, Ace of
// hearts, Six of clubs.
inline constexpr PileRef kInner0{InnerPiles, 0};  // Ace of clubs
inline constexpr PileRef kInner1{InnerPiles, 1};  // King of clubs
inline constexpr PileRef kInner2{InnerPiles, 2};  // King of spades
inline constexpr PileRef kInner3{InnerPiles, 3};  // Ace of spades
inline constexpr PileRef kOuter1{OuterPiles, 1};  // Six of spades
inline constexpr PileRef kStorage{StoragePile, 0};
inline constexpr PileRef kFoundation0{Foundations, 0};
inline constexpr PileRef kReserve0{ReserveRow, 0};

inline constexpr QRgb kGreen = qRgb(0, 128, 0);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);
inline constexpr QRgb kRed = qRgb(255, 0, 0);

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmMain>();
        window->StartNewGame(1);
        window->board->EraseBackground(QRegion(window->board->Image().rect()));
    }

    void TearDown() override { window.reset(); }

    const Table& table() const { return window->GameTable(); }
    // The table to set a position up by hand.
    Table& Arrange() { return window->Controller().tableToArrange(); }
    const PlayState& play() const { return window->Controller().play(); }
    const QImage& canvas() const { return window->board->Image(); }
    QRgb Pixel(int x, int y) const { return canvas().pixel(x, y) | 0xff000000u; }
    QRgb Pixel(QPoint p) const { return Pixel(p.x(), p.y()); }

    // What the player can see of the table.
    std::vector<int> Visible() { return testing::VisibleTable(table()); }

    static QPoint Centre(PileRef pile)
    {
        const Place place = *PlaceOf(pile);
        return {place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2};
    }
    static QPoint StockCentre() { return {kStockPlace.left + 35, kStockPlace.top + 48}; }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { window->FormMouseUp(button, at.x(), at.y()); }
    void Click(PileRef pile, Qt::MouseButton button = Qt::LeftButton) { Click(Centre(pile), button); }

    // Whether the picture at `place` on the canvas is image `index` of the set.
    bool Shows(Place place, int index) const
    {
        const QImage expected = CardImageSet::Embedded().Picture(index).convertToFormat(QImage::Format_RGB32);
        const QImage actual = canvas().copy(place.left, place.top, kCardWidth, kCardHeight);
        return !expected.isNull() && actual == expected;
    }
    bool Shows(PileRef pile, int index) const { return Shows(*PlaceOf(pile), index); }
    // What the board shows at a pile's place is its top card (or the empty place).
    bool ShowsItsTop(PileRef pile) const { return Shows(pile, table().TopImageIndex(pile)); }

    // The colour at each of the frame's five corner points, if they all agree;
    // 0 when they differ.
    QRgb FrameColour(PileRef pile) const
    {
        const Place place = *PlaceOf(pile);
        const auto points = FramePoints(place.left, place.top);
        const QRgb first = Pixel(points[0]);
        for (const QPoint& p : points)
            if (Pixel(p) != first)
                return 0;
        return first;
    }

    FakePrompts prompts;
    std::unique_ptr<TfrmMain> window;
};

}  // namespace zyurven::test
