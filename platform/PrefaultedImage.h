// A 32-bit RGB image whose memory is all there before it is first drawn on:
// fresh memory otherwise comes in piece by piece as it is first written,
// which is slow (on virtual machines especially), and the board's picture is
// 1 MB (4 MB at twice the size) drawn on before the first paint. A picture
// of 2 MB or more is kept in the system's huge pages where it has them.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace zyurven {

// An image of `size` whose pixels are undefined until drawn. Falls back to
// an ordinary image when the memory cannot be had in one piece. The memory is
// given back when the last copy of the image is gone.
QImage NewPrefaultedImage(QSize size);

}  // namespace zyurven
