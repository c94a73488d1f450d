// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardPainter.h"

#include <QPainter>

#include "CountPanel.h"
#include "FramePen.h"
#include "PileLayout.h"
#include "core/PileKinds.h"
#include "ui/CardImageSet.h"
#include "ui/DeviceGrid.h"

namespace zyurven {

// Card pictures fill their places exactly, so drawing at a place's corner covers the whole place.
static_assert(kPlaceWidth == kCardWidth && kPlaceHeight == kCardHeight);

namespace {

void DrawPile(QPainter& canvas, const Table& table, PileRef pile)
{
    // Only piles that have a place are drawn here, so the dereference relies on that.
    const Place place = *PlaceOf(pile);
    CardImageSet::Embedded().Draw(canvas, place.left, place.top, table.TopImageIndex(pile));
}

}  // namespace

int32_t StockImageIndex(const Table& table, int32_t skinIndex)
{
    // A stock with cards shows the back of the chosen skin, counted from `kFirstBackImage`.
    return table.shoe.HasCards() ? kFirstBackImage + skinIndex : kEmptyStockImage;
}

void PaintBoard(QPainter& canvas, CountPanel& counters, const BoardScene& scene)
{
    const Table& table = scene.table;
    // Only the first `inPlay` piles of each group are drawn.
    for (int group : {InnerPiles, OuterPiles, Foundations, ReserveRow})
        for (int p = 0; p < kPileKinds[static_cast<std::size_t>(group)].inPlay; ++p)
            DrawPile(canvas, table, {group, p});
    counters.ShowCounts(table.pileCounts);
    CardImageSet::Embedded().Draw(canvas, kStockPlace.left, kStockPlace.top, StockImageIndex(table, scene.skinIndex));
    DrawPile(canvas, table, {StoragePile, 0});
    // The frame is drawn after every card, so nothing paints over it.
    if (!scene.selection.IsNone())
        DrawPileFrame(canvas, scene.selection, scene.highlightKind);
}

std::array<QPoint, 5> FramePoints(int left, int top)
{
    const int right = left + kPlaceWidth + 1;   // L + 72
    const int bottom = top + kPlaceHeight + 1;  // T + 97
    // With left 10 and top 20, the points run (8,18), (82,19), (82,117), (9,117) and back to
    // (9,18). The frame lies two pixels outside the card on the left and top and one on the right
    // and bottom.
    return {QPoint(left - 2, top - 2), QPoint(right, top - 1), QPoint(right, bottom), QPoint(left - 1, bottom),
            QPoint(left - 1, top - 2)};
}

QSize PaintedArea()
{
    // The frame's pen covers the pixel of each point and the ones left of and
    // above it; drawn for the device pixels of another ratio it may reach one
    // board pixel further, and two more keep clear of the rounding.
    constexpr int kRoom = 2;
    QSize area;
    for (const PileRef pile : kPlacedPiles) {
        const Place place = *PlaceOf(pile);
        for (const QPoint& point : FramePoints(place.left, place.top))
            area = area.expandedTo(QSize(point.x() + 1 + kRoom, point.y() + 1 + kRoom));
    }
    // Taking the frame at left 10, top 20 alone, its far point (82,117) gives a size of 85 by 120.
    // The stock's place is also covered, even though it never carries a frame.
    return area.expandedTo(QSize(kStockPlace.left + kPlaceWidth, kStockPlace.top + kPlaceHeight));
}

void DrawPileFrame(QPainter& canvas, PileRef pile, HighlightKind kind)
{
    // A pile with no place on the board gets no frame.
    if (const std::optional<Place> place = PlaceOf(pile))
        DrawPlaceFrame(canvas, *place, HighlightColor(kind));
}

void DrawPlaceFrame(QPainter& canvas, Place place, const QColor& color)
{
    if (PainterRatio(canvas) != 1) {
        // At other ratios the two-pixel polyline would not land on whole device pixels, so the
        // frame is filled around the place's rectangle instead.
        FillPileFrame(canvas, QRect(place.left, place.top, kPlaceWidth, kPlaceHeight), color);
        return;
    }
    const std::array<QPoint, 5> points = FramePoints(place.left, place.top);
    StrokeTwoPixelPolyline(canvas, points, color);
}

}  // namespace zyurven
