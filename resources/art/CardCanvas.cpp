// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zyurven::art {

double CardScale(QSize size)
{
    // Only the height counts: at 71 x 96 the scale is exactly 1, at 142 x 192 it is 2, and a width
    // rounded one way or the other changes nothing.
    return size.height() / double(kCardUnitsHigh);
}

int LineWidth(QSize size)
{
    // Rounds the scale to whole pixels and never goes below one: 96 pixels high gives 1, 144 high
    // (scale 1.5) gives 2, and 40 high (about 0.42) rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(CardScale(size))));
}

QImage Supersample(QSize size, QSizeF units, const std::function<void(QPainter&)>& paint, int factor,
                   const QColor& background)
{
    QImage big(size * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        QPainter p(&big);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        // Maps `units` onto the enlarged canvas: with factor 4, a 71 x 96 target and 71 x 96
        // units, each unit becomes 4 pixels each way.
        p.scale(factor * size.width() / units.width(), factor * size.height() / units.height());
        paint(p);
    }
    // At factor 1 the canvas already has the target size, so no scaling pass is made.
    QImage small = factor == 1 ? big : big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.convertToFormat(background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

void FinishCard(QImage& card, const QColor& outline, bool rounded)
{
    const int w = card.width(), h = card.height();
    const int line = LineWidth(card.size());
    const QRgb colour = outline.rgb();
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y < line || y >= h - line;
        for (int x = 0; x < w; ++x) {
            if (edgeRow || x < line || x >= w - line)
                card.setPixel(x, y, colour);
        }
    }
    if (!rounded)
        return;
    const QRgb green = kTableGreen.rgb();
    const int cut = 2 * line;
    for (int i = 0; i < cut; ++i) {
        for (int j = 0; i + j < cut; ++j) {
            card.setPixel(i, j, green);
            card.setPixel(w - 1 - i, j, green);
            card.setPixel(i, h - 1 - j, green);
            card.setPixel(w - 1 - i, h - 1 - j, green);
        }
    }
}

}  // namespace zyurven::art
