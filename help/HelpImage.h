// Pictures of the help file, decoded only when they are plain pictures of a
// sane size: PNG, JPEG, GIF or BMP, told by their first bytes. Other formats
// are not decoded at all (an SVG picture may name files on the disk).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace zyurven::help {

// Width and height of one picture, and its pixels.
inline constexpr int kMaxImageSide = 4096;
inline constexpr qint64 kMaxImagePixels = qint64(4) << 20;

// The picture in `data`, or a null image when it is none of the formats
// above, is larger than the limits or than `pixelsLeft`, or is damaged. The
// pixels of a decoded picture are taken from `pixelsLeft`.
QImage DecodeImage(const QByteArray& data, qint64& pixelsLeft);

}  // namespace zyurven::help
