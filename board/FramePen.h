// The 2-pixel pen the pile frames are drawn with.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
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

}  // namespace zyurven
