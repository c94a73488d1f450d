// SPDX-License-Identifier: GPL-3.0-or-later
//
// The court figures of the SVG deck are small pictures set pixel by pixel
// (47 x 74). Drawn larger they would be blown up, blocky or blurred. Before
// the faces are recorded for other sizes, each figure is enlarged four times
// by the pixel-art rule below, which keeps every colour and edge of the
// figure and smooths its diagonal steps; the recorded faces then carry the
// larger figure, which draws crisply down to any size up to four times.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace artgen {

// Doubles `image` by the rule known as Scale2x (EPX): each pixel becomes four;
// a quarter takes the colour of its two neighbours on that side where they
// agree with each other and not with the two opposite ones, else the
// pixel's own.
QImage Scale2x(const QImage& image);

// The SVG deck at `path` (plain or gzip-compressed), with each picture it
// embeds as a PNG enlarged four times by Scale2x twice; its place in the
// deck stays the same.
QByteArray DeckWithLargerFigures(const QString& path);

}  // namespace artgen
