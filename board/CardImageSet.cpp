// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CardImageSet.h"

#include <QPainter>

namespace zyurven {

namespace {
// Drawn at build time: the 81 pictures side by side, picture i at x = 71 * i.
const char kStripResource[] = ":/cards/cards.png";

bool InRange(int index) { return index >= 0 && index < kImageCount; }
}  // namespace

const CardImageSet& CardImageSet::Embedded() {
    // Decoded once, on first use.
    static const CardImageSet set;
    return set;
}

CardImageSet::CardImageSet()
    : strip_(QImage(QString::fromLatin1(kStripResource)).convertToFormat(QImage::Format_RGB32)) {}

void CardImageSet::Draw(QPainter& painter, int left, int top, int index) const {
    if (!InRange(index) || strip_.isNull())
        return;
    painter.drawImage(QPoint(left, top), strip_,
                      QRect(index * kCardWidth, 0, kCardWidth, kCardHeight));
}

QImage CardImageSet::Picture(int index) const {
    if (!InRange(index) || strip_.isNull())
        return {};
    return strip_.copy(index * kCardWidth, 0, kCardWidth, kCardHeight);
}

}  // namespace zyurven
