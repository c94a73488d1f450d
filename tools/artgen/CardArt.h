// SPDX-License-Identifier: GPL-3.0-or-later
//
// The card pictures: 0..51 faces (suit * 13 + rank), 52 empty place,
// 53 empty stock, then the card backs of the game's list in its order
// (resources/CardBacks.h), from picture kFirstBackImage on. Each is opaque;
// at ratio 1 they are 71 x 96.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "resources/CardBacks.h"
#include "resources/art/CardRecordings.h"

namespace artgen {

// All kImageCount pictures in index order at 71 x 96; faces come from the
// SVG deck `facesSvg`.
QList<QImage> CardPictures(const QString& facesSvg);

// The drawings of every face (from the SVG deck `facesSvg`) and of every
// painted card back, for drawing the pictures at other sizes.
zyurven::art::CardRecordings RecordCards(const QString& facesSvg);

// All kImageCount pictures in index order at `size`, drawn from `recordings`.
QList<QImage> CardPicturesAt(QSize size, const zyurven::art::CardRecordings& recordings);

// The pictures side by side, picture i at x = width * i.
QImage CardStrip(const QList<QImage>& pictures);

// The same pictures one above another (picture i at y = height * i): each
// picture's pixels lie together, as the game draws them from memory.
QImage CardColumn(const QList<QImage>& pictures);

// Card back `back` (a row of the game's list) at 71 x 96, finished with
// outline and corners.
QImage CardBack(int back);

// The recorded drawing of card back `back`.
zyurven::art::CardRecording RecordCardBack(int back);

}  // namespace artgen
