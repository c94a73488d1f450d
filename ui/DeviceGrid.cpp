// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DeviceGrid.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zyurven {

int DeviceEdge(int position, qreal ratio)
{
    return static_cast<int>(std::lround(position * ratio));
}

QRect DeviceRect(const QRect& logical, qreal ratio)
{
    const int left = DeviceEdge(logical.x(), ratio);
    const int top = DeviceEdge(logical.y(), ratio);
    return {left, top, DeviceEdge(logical.x() + logical.width(), ratio) - left,
            DeviceEdge(logical.y() + logical.height(), ratio) - top};
}

int DeviceLineWidth(qreal ratio)
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

qreal PainterRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

void FillDevicePixels(QPainter& painter, const QRect& device, const QColor& colour, QPoint origin)
{
    const qreal ratio = PainterRatio(painter);
    if (ratio == 1) {
        painter.fillRect(device.translated(-origin), colour);
        return;
    }
    // The painter rounds the scaled edges to the nearest device pixel; the
    // edges given lie on device pixels already (up to the rounding of the
    // division), so they stay where they are.
    painter.fillRect(QRectF(device.x() / ratio - origin.x(), device.y() / ratio - origin.y(), device.width() / ratio,
                            device.height() / ratio),
                     colour);
}

void FillOnGrid(QPainter& painter, const QRect& logical, const QColor& colour)
{
    FillDevicePixels(painter, DeviceRect(logical, PainterRatio(painter)), colour);
}

void DrawOnGrid(QPainter& painter, const QRect& logical, const QImage& image, const QRect& source)
{
    const qreal ratio = PainterRatio(painter);
    if (ratio == 1) {
        painter.drawImage(logical.topLeft(), image, source);
        return;
    }
    // As Qt draws an image of this ratio at the device pixel's logical
    // point: scaled by one, so every pixel is copied as it is.
    const QRect device = DeviceRect(logical, ratio);
    painter.drawImage(QRectF(device.x() / ratio, device.y() / ratio, source.width() / ratio, source.height() / ratio),
                      image, QRectF(source));
}

}  // namespace zyurven
