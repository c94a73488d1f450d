// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CardImageSet.h"

#include <QPainter>
#include <QResource>

#include <cstring>

namespace zyurven {

namespace {
// Drawn at build time: the kImageCount pictures one above another, picture i
// at y = 96 * i, as the raw pixels of a 32-bit RGB image, row after row, stored
// uncompressed. Each picture's pixels lie together, so drawing a card reads
// 27 KB of the executable, not a slice of every row of the whole set.
const char kColumnResource[] = ":/cards/cards.rgb32";
constexpr int kColumnHeight = kCardHeight * kImageCount;
constexpr qsizetype kColumnRowBytes = qsizetype(kCardWidth) * 4;
constexpr qsizetype kColumnBytes = kColumnRowBytes * kColumnHeight;

bool InRange(int index)
{
    return index >= 0 && index < kImageCount;
}

QRect PlaceInColumn(int index)
{
    return {0, index * kCardHeight, kCardWidth, kCardHeight};
}

// The column drawn straight from the executable's own bytes: nothing is
// decoded or copied, and only the pages that are drawn from are read in. A
// column stored compressed or out of line is copied once instead. Null when
// the resource is missing or of the wrong size.
QImage EmbeddedColumn()
{
    const QResource resource(QString::fromLatin1(kColumnResource));
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression &&
        reinterpret_cast<quintptr>(resource.data()) % 4 == 0;
    if (inPlace && resource.size() == kColumnBytes)
        return QImage(resource.data(), kCardWidth, kColumnHeight, kColumnRowBytes, QImage::Format_RGB32);
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != kColumnBytes)
        return {};
    QImage column(kCardWidth, kColumnHeight, QImage::Format_RGB32);
    for (int y = 0; y < kColumnHeight; ++y)
        std::memcpy(column.scanLine(y), bytes.constData() + y * kColumnRowBytes, kColumnRowBytes);
    return column;
}
}  // namespace

const CardImageSet& CardImageSet::Embedded()
{
    // Set up once, on first use.
    static const CardImageSet set;
    return set;
}

CardImageSet::CardImageSet() : column_(EmbeddedColumn()) {}

void CardImageSet::Draw(QPainter& painter, int left, int top, int index) const
{
    if (!InRange(index) || column_.isNull())
        return;
    painter.drawImage(QPoint(left, top), column_, PlaceInColumn(index));
}

QImage CardImageSet::Picture(int index) const
{
    if (!InRange(index) || column_.isNull())
        return {};
    return column_.copy(PlaceInColumn(index));
}

}  // namespace zyurven
