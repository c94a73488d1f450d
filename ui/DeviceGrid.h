// Where logical pixels land on a screen's device pixels. Qt lays windows out
// in logical pixels and draws them scaled by the screen's device-pixel ratio;
// everything of the board and its counters that must stay crisp is placed by
// one rule instead: each edge of a logical rectangle goes to the nearest
// whole device pixel (x0 = round(x * ratio), x1 = round((x + w) * ratio)),
// and the rectangle gets exactly the device pixels between its edges. Two
// rectangles that meet in logical pixels meet in device pixels, without a
// gap or an overlap, whatever the ratio; at ratio 1 nothing changes.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace zyurven {

// The device pixel an edge at logical `position` falls on.
int DeviceEdge(int position, qreal ratio);

// The device pixels of a logical rectangle.
QRect DeviceRect(const QRect& logical, qreal ratio);

// A line one logical pixel wide, in whole device pixels: at least one.
int DeviceLineWidth(qreal ratio);

// The ratio `painter` draws at.
qreal PainterRatio(const QPainter& painter);

// Fills exactly the device pixels of `device` (a rectangle in device pixels
// of the grid whose origin is the painter's logical point `origin`; the
// painter's own transformation is no more than its device's ratio).
void FillDevicePixels(QPainter& painter, const QRect& device, const QColor& colour, QPoint origin = {});

// Fills exactly the device pixels of the logical rectangle.
void FillOnGrid(QPainter& painter, const QRect& logical, const QColor& colour);

// Draws the part `source` of `image`, which must be exactly as large as the
// device pixels of `logical`, over them, pixel for pixel.
void DrawOnGrid(QPainter& painter, const QRect& logical, const QImage& image, const QRect& source);

}  // namespace zyurven
