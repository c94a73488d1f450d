// Draws one picture of the card image set at any size from its recorded
// drawing: the faces from the deck's vectors, the backs from their
// paintings, the empty place, the empty stock and the woven backs from
// their own rules, each finished with its outline and corners for the
// pixels it gets.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include "CardRecordings.h"

namespace zyurven::art {

// The outline of picture `index`: red on the Ace to ten of diamonds and
// hearts, black on every other picture.
QColor OutlineOf(int index);

// Picture `index` (0..kImageCount-1) at `size` pixels, opaque RGB32; a null
// image for an index outside the set or a face or back whose drawing is
// missing.
QImage DrawCardPicture(int index, QSize size, const CardRecordings& recordings);

}  // namespace zyurven::art
