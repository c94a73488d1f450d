// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CardImageSet.h"

#include <QPainter>
#include <QResource>

#include <cstring>

namespace zyurven {

namespace {
// Drawn at build time: the 81 pictures side by side, picture i at x = 71 * i,
// as the raw pixels of a 32-bit RGB image, row after row, stored uncompressed.
const char kStripResource[] = ":/cards/cards.rgb32";
constexpr int kStripWidth = kCardWidth * kImageCount;
constexpr qsizetype kStripRowBytes = qsizetype(kStripWidth) * 4;

bool InRange(int index) { return index >= 0 && index < kImageCount; }

// The strip drawn straight from the executable's own bytes: nothing is
// decoded or copied, and only the pages that are drawn from are read in. A
// strip stored compressed or out of line is copied once instead. Null when
// the resource is missing or of the wrong size.
QImage EmbeddedStrip() {
    const QResource resource(QString::fromLatin1(kStripResource));
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression &&
                         reinterpret_cast<quintptr>(resource.data()) % 4 == 0;
    if (inPlace && resource.size() == kStripRowBytes * kCardHeight)
        return QImage(resource.data(), kStripWidth, kCardHeight, kStripRowBytes, QImage::Format_RGB32);
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != kStripRowBytes * kCardHeight)
        return {};
    QImage strip(kStripWidth, kCardHeight, QImage::Format_RGB32);
    for (int y = 0; y < kCardHeight; ++y)
        std::memcpy(strip.scanLine(y), bytes.constData() + y * kStripRowBytes, kStripRowBytes);
    return strip;
}
}  // namespace

const CardImageSet& CardImageSet::Embedded() {
    // Set up once, on first use.
    static const CardImageSet set;
    return set;
}

CardImageSet::CardImageSet() : strip_(EmbeddedStrip()) {}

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
