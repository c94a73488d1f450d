// Draws the card table from the game: every pile's top card, the stock, the
// counters and the selection frame. Keeps no state of its own.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>

#include "BoardColours.h"
#include "PileLayout.h"
#include "core/Table.h"

class QPainter;

namespace zyurven {

class CountPanel;

// What the painter reads.
struct BoardScene {
    const Table& table;
    int32_t skinIndex;  // card back: the stock shows picture 54 + skinIndex
    PileRef selection;
    HighlightKind highlightKind;
};

// Paints, in this order: inner piles 0..3, outer piles 0..3, foundations
// 0..3, reserve piles 0..4, the counters, the stock, the storage pile, and
// the frame of the picked pile in the current highlight colour. Each
// picture is drawn opaque at its place; nothing else is cleared, so frames
// already drawn in the green between the places stay as they are.
void PaintBoard(QPainter& canvas, CountPanel& counters, const BoardScene& scene);

// Picture number the stock shows: a card back while the shoe holds a card,
// the empty-stock picture when it does not.
int32_t StockImageIndex(const Table& table, int32_t skinIndex);

// The five points of the frame around the picture at (left, top): it runs in
// the green strip just outside the picture, starting one pixel further left
// and one higher on the left than it ends.
std::array<QPoint, 5> FramePoints(int left, int top);

// The part of the table, from its top-left corner, that the painter and the
// frames ever draw on: the places and their frames, with room to spare for
// the frames drawn for the device pixels of other ratios (FramePen.h). The
// table beyond is always plain green.
QSize PaintedArea();

// Draws the frame around a pile's place in the kind's colour: through
// FramePoints with the 2-pixel pen, or, on a canvas of another device-pixel
// ratio, the same frame drawn for its device pixels (FramePen.h). A pile with
// no place on the board (or none at all) gets no frame.
void DrawPileFrame(QPainter& canvas, PileRef pile, HighlightKind kind);
// The same frame around the picture at `place`, in any colour.
void DrawPlaceFrame(QPainter& canvas, Place place, const QColor& color);

}  // namespace zyurven
