// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CardImageSet.h"

#include <QPainter>
#include <QResource>

#include <cstring>

#include "resources/art/CardDrawing.h"
#include "resources/art/CardRecordings.h"
#include "ui/DeviceGrid.h"

namespace zyurven {

namespace {
// Drawn at build time: the kImageCount pictures one above another, picture i
// at y = height * i, as the raw pixels of a 32-bit RGB image, row after row,
// stored uncompressed. Each picture's pixels lie together, so drawing a card
// reads its own bytes of the executable (27 KB at ratio 1), not a slice of
// every row of the whole set.
const char kColumnResource[] = ":/cards/cards.rgb32";
const char kColumn2xResource[] = ":/cards/cards@2x.rgb32";
const char kRecordingsResource[] = ":/cards/cards.rec";
const QSize kCardSize(kCardWidth, kCardHeight);
const QSize kCard2xSize(2 * kCardWidth, 2 * kCardHeight);

bool InRange(int index)
{
    return index >= 0 && index < kImageCount;
}

QRect PlaceInColumn(int index, QSize card)
{
    return {0, index * card.height(), card.width(), card.height()};
}

// A column of pictures of size `card` drawn straight from the executable's
// own bytes: nothing is decoded or copied, and only the pages that are drawn
// from are read in. A column stored compressed or out of line is copied once
// instead. Null when the resource is missing or of the wrong size.
QImage EmbeddedColumn(const char* name, QSize card)
{
    const int height = card.height() * kImageCount;
    const qsizetype rowBytes = qsizetype(card.width()) * 4;
    const qsizetype bytes = rowBytes * height;
    const QResource resource(QString::fromLatin1(name));
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression &&
        reinterpret_cast<quintptr>(resource.data()) % 4 == 0;
    if (inPlace && resource.size() == bytes)
        return QImage(resource.data(), card.width(), height, rowBytes, QImage::Format_RGB32);
    const QByteArray data = resource.uncompressedData();
    if (data.size() != bytes)
        return {};
    QImage column(card.width(), height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(column.scanLine(y), data.constData() + y * rowBytes, rowBytes);
    return column;
}

quint64 DrawnKey(int index, QSize size)
{
    return (quint64(quint32(index)) << 40) | (quint64(quint32(size.width()) & 0xFFFFF) << 20) |
        (quint64(quint32(size.height())) & 0xFFFFF);
}
}  // namespace

const CardImageSet& CardImageSet::Embedded()
{
    // Set up once, on first use.
    static const CardImageSet set;
    return set;
}

CardImageSet::CardImageSet() : column_(EmbeddedColumn(kColumnResource, kCardSize)) {}

const QImage& CardImageSet::Column2x() const
{
    if (!column2xFound_) {
        column2xFound_ = true;
        column2x_ = EmbeddedColumn(kColumn2xResource, kCard2xSize);
    }
    return column2x_;
}

CardImageSet::~CardImageSet() = default;

void CardImageSet::Draw(QPainter& painter, int left, int top, int index) const
{
    if (!InRange(index))
        return;
    const qreal ratio = PainterRatio(painter);
    if (ratio == 1) {
        if (!column_.isNull())
            painter.drawImage(QPoint(left, top), column_, PlaceInColumn(index, kCardSize));
        return;
    }
    const QRect place(left, top, kCardWidth, kCardHeight);
    const QSize size = DeviceRect(place, ratio).size();
    if (size == kCard2xSize && !Column2x().isNull()) {
        DrawOnGrid(painter, place, Column2x(), PlaceInColumn(index, kCard2xSize));
        return;
    }
    const QImage picture = Picture(index, size);
    if (!picture.isNull())
        DrawOnGrid(painter, place, picture, picture.rect());
}

QImage CardImageSet::Picture(int index) const
{
    if (!InRange(index) || column_.isNull())
        return {};
    return column_.copy(PlaceInColumn(index, kCardSize));
}

QImage CardImageSet::Picture(int index, QSize size) const
{
    if (!InRange(index) || size.isEmpty())
        return {};
    if (size == kCardSize && !column_.isNull())
        return column_.copy(PlaceInColumn(index, kCardSize));
    if (size == kCard2xSize && !Column2x().isNull())
        return Column2x().copy(PlaceInColumn(index, kCard2xSize));
    const quint64 key = DrawnKey(index, size);
    if (const auto found = drawn_.constFind(key); found != drawn_.constEnd())
        return *found;
    QImage picture;
    if (const art::CardRecordings* recordings = Recordings())
        picture = art::DrawCardPicture(index, size, *recordings);
    // Without its drawing the picture is the one of ratio 1, scaled.
    if (picture.isNull() && !column_.isNull())
        picture = Picture(index).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawn_.insert(key, picture);
    return picture;
}

const art::CardRecordings* CardImageSet::Recordings() const
{
    if (!recordingsRead_) {
        recordingsRead_ = true;
        const QResource resource(QString::fromLatin1(kRecordingsResource));
        if (std::optional<art::CardRecordings> read = art::CardRecordings::Read(resource.uncompressedData()))
            recordings_ = std::make_unique<art::CardRecordings>(std::move(*read));
    }
    return recordings_.get();
}

}  // namespace zyurven
