// A 32-bit RGB image whose memory is mapped in whole before it is first
// drawn on. Fresh memory otherwise comes in page by page as it is first
// written, one fault at a time, which is slow (virtual machines especially);
// the board's picture is 1.5 MB and is drawn on before the first paint.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace zyurven {

// An image of `size` whose pixels are undefined until drawn. Falls back to
// an ordinary image when the memory cannot be mapped at once. The memory is
// given back when the last copy of the image is gone.
QImage NewPrefaultedImage(QSize size);

}  // namespace zyurven
