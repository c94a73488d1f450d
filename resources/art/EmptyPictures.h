// The two pictures of places without a card, at any size: the empty place
// (table green with a fine regular lattice of black dots, rounded corners)
// and the empty stock (table green, square corners, a bright green ring).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace zyurven::art {

// The dots are one line's width square (LineWidth), two of them apart down
// and four across, every other row shifted by two: at any size the same
// pattern of whole pixels, with no row or column of it wider than another.
QImage EmptyPlace(QSize size);

QImage EmptyStock(QSize size);

}  // namespace zyurven::art
