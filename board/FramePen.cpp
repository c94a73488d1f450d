// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramePen.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "ui/DeviceGrid.h"

namespace zyurven {

namespace {

// One segment from a, dMajor steps along its major axis (|dMajor| >= |dMinor|).
// At each step the line lies at  a.minor + step * dMinor / dMajor;  the pixels
// c with  line - 1 <= c < line + 1  are covered. Kept exact in integers:
// (c - a.minor + 1) * dMajor >= step * dMinor  and  (c - a.minor - 1) * dMajor < step * dMinor.
template <class Fill>
void StrokeSegment(int aMajor, int aMinor, int dMajor, int dMinor, Fill fill)
{
    if (dMajor == 0)
        return;  // a single point: its dot is all there is
    if (dMajor < 0) {
        aMajor += dMajor;
        aMinor += dMinor;
        dMajor = -dMajor;
        dMinor = -dMinor;
    }
    for (int step = 0; step <= dMajor; ++step) {
        const long long along = static_cast<long long>(step) * dMinor;
        const int near = aMinor + static_cast<int>(along / dMajor);
        int first = 0;
        int count = 0;
        for (int c = near - 2; c <= near + 2; ++c) {
            const long long rel = c - aMinor;
            if ((rel + 1) * dMajor >= along && (rel - 1) * dMajor < along) {
                if (count++ == 0)
                    first = c;
            }
        }
        fill(aMajor + step, first, count);
    }
}

}  // namespace

void StrokeTwoPixelPolyline(QPainter& painter, std::span<const QPoint> points, const QColor& color)
{
    for (const QPoint& p : points)
        painter.fillRect(QRect(p.x() - 1, p.y() - 1, 2, 2), color);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = points[i - 1];
        const QPoint b = points[i];
        const int dx = b.x() - a.x();
        const int dy = b.y() - a.y();
        if (std::abs(dx) >= std::abs(dy)) {
            StrokeSegment(a.x(), a.y(), dx, dy,
                          [&](int x, int y, int rows) { painter.fillRect(QRect(x, y, 1, rows), color); });
        } else {
            StrokeSegment(a.y(), a.x(), dy, dx,
                          [&](int y, int x, int columns) { painter.fillRect(QRect(x, y, columns, 1), color); });
        }
    }
}

void FillPileFrame(QPainter& painter, const QRect& picture, const QColor& color)
{
    const qreal ratio = PainterRatio(painter);
    const QRect card = DeviceRect(picture, ratio);
    const int band = static_cast<int>(std::lround(2 * ratio));
    const int line = DeviceLineWidth(ratio);
    const int x0 = card.left(), x1 = card.left() + card.width();
    const int y0 = card.top(), y1 = card.top() + card.height();
    const auto fill = [&](int left, int top, int right, int bottom) {
        FillDevicePixels(painter, QRect(left, top, right - left, bottom - top), color);
    };
    fill(x0 - band, y0 - band, x1 + band, y0);  // top
    fill(x0 - band, y1, x1 + band, y1 + band);  // bottom
    fill(x0 - band, y0, x0, y1);                // left
    fill(x1, y0, x1 + band, y1);                // right
    fill(x0 - band - line, y0 - band - line, x0, y0 - band);
    fill(x0 - band - line, y0 - band, x0 - band, y0 - band + line);
}

}  // namespace zyurven
