// The pictures everything card-shaped on screen is drawn from.
//
// Index scheme: 0..51 faces (suit * 13 + rank), 52 empty place, 53 empty
// stock, then the card backs (resources/CardBacks.h): card back i is picture
// kFirstBackImage + i, the last one kImageCount - 1. Every picture is
// 71 x 96 logical pixels, opaque.
//
// On a screen of device-pixel ratio 1 a picture is its 71 x 96 pixels drawn
// at build time; at ratio 2 the 142 x 192 ones drawn at build time too. At
// any other ratio each picture is drawn on first use for exactly the device
// pixels its place covers (ui/DeviceGrid.h), from the recorded drawings of
// the faces and backs, and kept for the rest of the run.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>

#include <memory>

#include "resources/CardBacks.h"

class QPainter;

namespace zyurven {

namespace art {
class CardRecordings;
}

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
inline constexpr int kEmptyStockImage = 53;
static_assert(kEmptyStockImage + 1 == kFirstBackImage, "the card backs follow the empty stock");

class CardImageSet {
public:
    // The set embedded in the executable.
    static const CardImageSet& Embedded();

    // Paints picture `index` opaque with its top-left corner at logical
    // (left, top), for the device pixels of the painter's device (whose
    // painter is not transformed beyond its device's ratio). An index
    // outside 0..kImageCount-1 draws nothing.
    void Draw(QPainter& painter, int left, int top, int index) const;

    // One picture at 71 x 96, or a null image for an index outside
    // 0..kImageCount-1.
    QImage Picture(int index) const;

    // One picture drawn for `size` device pixels; null for an index outside
    // the set.
    QImage Picture(int index, QSize size) const;

    ~CardImageSet();

private:
    CardImageSet();
    const art::CardRecordings* Recordings() const;

    // The same at 142 x 192, looked up when first drawn from.
    const QImage& Column2x() const;

    QImage column_;  // all kImageCount pictures at 71 x 96, one above another
    mutable QImage column2x_;
    mutable bool column2xFound_ = false;
    // Drawn at run time, by picture and size.
    mutable QHash<quint64, QImage> drawn_;
    mutable std::unique_ptr<art::CardRecordings> recordings_;
    mutable bool recordingsRead_ = false;
};

}  // namespace zyurven
