// The 81 pictures everything card-shaped on screen is drawn from.
//
// Index scheme: 0..51 faces (suit * 13 + rank), 52 empty place, 53 empty
// stock, 54..80 the 27 card backs. Every picture is 71 x 96, opaque.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPainter;

namespace zyurven {

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;
inline constexpr int kImageCount = 81;
inline constexpr int kEmptyStockImage = 53;
inline constexpr int kFirstBackImage = 54;
inline constexpr int kBackCount = 27;

class CardImageSet {
public:
    // The set embedded in the executable.
    static const CardImageSet& Embedded();

    // Paints picture `index` opaque with its top-left corner at (left, top).
    // An index outside 0..80 draws nothing.
    void Draw(QPainter& painter, int left, int top, int index) const;

    // One picture, or a null image for an index outside 0..80.
    QImage Picture(int index) const;

private:
    CardImageSet();
    QImage column_;  // all 81 pictures, one above another
};

}  // namespace zyurven
