// SPDX-License-Identifier: GPL-3.0-or-later
//
// The card pictures: 0..51 faces (suit * 13 + rank), 52 empty place,
// 53 empty stock, then the card backs of the game's list in its order
// (resources/CardBacks.h), from picture kFirstBackImage on. Each is 71 x 96
// and opaque.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "resources/CardBacks.h"

namespace artgen {

// All kImageCount pictures in index order; faces come from the SVG deck
// `facesSvg`.
QList<QImage> CardPictures(const QString& facesSvg);

// The pictures side by side, picture i at x = 71 * i.
QImage CardStrip(const QList<QImage>& pictures);

// The same pictures one above another (picture i at y = 96 * i): each
// picture's pixels lie together, as the game draws them from memory.
QImage CardColumn(const QList<QImage>& pictures);

// Card back `back` (a row of the game's list), finished with outline and
// corners.
QImage CardBack(int back);

}  // namespace artgen
