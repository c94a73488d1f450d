// The 2-pixel pen the pile frames are drawn with, and the same frames drawn
// for the device pixels of a screen of another device-pixel ratio.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <span>

class QPainter;

namespace zyurven {

// Strokes an open polyline with a solid pen two pixels wide, rasterised the
// way the classic Windows pen does it: coordinates name pixel centres, every
// point gets a 2 x 2 dot (x-1..x, y-1..y), and each segment covers, along its
// minor axis, the pixels from one below to one above the line, upper bound
// excluded. A horizontal line at y thus covers rows y-1 and y, a vertical
// one at x columns x-1 and x.
//
// QPen does not give this: its aliased 2-pixel line puts pixel centres at
// half-integers, which breaks the slightly sloped top edge of a pile frame
// into two steps and leaves a one-pixel gap above the left half of the card.
void StrokeTwoPixelPolyline(QPainter& painter, std::span<const QPoint> points, const QColor& color);

// The frame around the picture at `picture` (logical pixels), as the pen
// above draws it through the frame's five points (BoardPainter.h), drawn for
// the device pixels of the painter's ratio: a band two logical pixels wide in
// whole device pixels (round(2 * ratio)) right against the picture's device
// edges (ui/DeviceGrid.h) on all four sides, and the pen's extra pixels at
// the top-left corner (where the polyline starts one pixel further left and
// higher than it ends) one logical pixel wide outside it. At ratio 1 these
// are exactly the pixels the pen covers; at every ratio the frame meets the
// picture without a gap, and drawing it in green removes all of it.
void FillPileFrame(QPainter& painter, const QRect& picture, const QColor& color);

}  // namespace zyurven
