// The pictures everything card-shaped on screen is drawn from.
//
// Index scheme: 0..51 faces (suit * 13 + rank), 52 empty place, 53 empty
// stock, then the card backs (resources/CardBacks.h): card back i is picture
// kFirstBackImage + i, the last one kImageCount - 1. Every picture is
// 71 x 96, opaque.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "resources/CardBacks.h"

class QPainter;

namespace zyurven {

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
inline constexpr int kEmptyStockImage = 53;
static_assert(kEmptyStockImage + 1 == kFirstBackImage, "the card backs follow the empty stock");

class CardImageSet {
public:
    // The set embedded in the executable.
    static const CardImageSet& Embedded();

    // Paints picture `index` opaque with its top-left corner at (left, top).
    // An index outside 0..kImageCount-1 draws nothing.
    void Draw(QPainter& painter, int left, int top, int index) const;

    // One picture, or a null image for an index outside 0..kImageCount-1.
    QImage Picture(int index) const;

private:
    CardImageSet();
    QImage column_;  // all kImageCount pictures, one above another
};

}  // namespace zyurven
