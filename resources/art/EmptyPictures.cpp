// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmptyPictures.h"

#include "CardCanvas.h"

#include <QPainter>

namespace zyurven::art {

QImage EmptyPlace(QSize size)
{
    QImage card(size, QImage::Format_RGB32);
    card.fill(kTableGreen);
    const int dot = LineWidth(size);
    const int w = size.width(), h = size.height();
    const QRgb black = qRgb(0, 0, 0);
    // Rows of dots from two dots down, to two dots short of the bottom edge.
    for (int row = 1; (2 * row + 1) * dot <= h - 2 * dot; ++row) {
        const int y = 2 * row * dot;
        // Odd rows start four dots in and even rows two, which staggers the lattice.
        const int shift = (row % 2 == 0 ? 2 : 4) * dot;
        // At width 71 and dot 1, odd rows place dots at x = 4, 8, ..., 68, the last x whose dot
        // ends within two dots of the right edge.
        for (int x = shift; x + dot <= w - 2 * dot; x += 4 * dot) {
            for (int dy = 0; dy < dot; ++dy)
                for (int dx = 0; dx < dot; ++dx)
                    card.setPixel(x + dx, y + dy, black);
        }
    }
    // The outline is drawn over any dots on the edge pixels, and the corners are cut to green.
    FinishCard(card, Qt::black);
    return card;
}

QImage EmptyStock(QSize size)
{
    QImage card = Supersample(size, QSizeF(kCardUnitsWide, kCardUnitsHigh), [](QPainter& p) {
        p.fillRect(QRectF(0, 0, kCardUnitsWide, kCardUnitsHigh), kTableGreen);
        // The 7-unit pen is in card units, so Supersample scales it with the ring.
        p.setPen(QPen(QColor(0, 255, 0), 7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kCardUnitsWide / 2.0, kCardUnitsHigh / 2.0), 18, 18);
    });
    FinishCard(card, Qt::black, /*rounded=*/false);
    return card;
}

}  // namespace zyurven::art
