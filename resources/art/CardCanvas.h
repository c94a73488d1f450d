// The canvas of one card picture at any size: the picture is laid out in card
// units (71 x 96, the size it has on a screen of ratio 1) and drawn for the
// pixels it gets, so the same drawing serves every device-pixel ratio. At
// 71 x 96 every helper here gives exactly the pixels the game always had.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace zyurven::art {

inline constexpr int kCardUnitsWide = 71;
inline constexpr int kCardUnitsHigh = 96;
inline const QColor kTableGreen(0, 128, 0);

// How many pixels one card unit is at `size`, taken from the height (a
// card's height in pixels is exact at the common ratios, its width is
// rounded to whole pixels differently from place to place).
double CardScale(QSize size);

// The width in pixels of a line one card unit wide: a whole number of
// pixels, at least one.
int LineWidth(QSize size);

// Paints `paint` in card units on a canvas `factor` times the size of `size`
// (antialiased), then scales it down smoothly to `size`. The canvas starts as
// `background`; the result is opaque RGB32 when that is opaque, ARGB32
// otherwise. `units` is what `paint` draws in (the card's 71 x 96, or an
// icon's own square).
QImage Supersample(QSize size, QSizeF units, const std::function<void(QPainter&)>& paint, int factor = 4,
                   const QColor& background = Qt::white);

// The card's outline, one card unit wide on its outermost pixels, and, when
// `rounded`, its corners cut to the table green: at each corner the pixels
// whose distances from the two edges add up to less than two lines' width
// (at 71 x 96 the corner pixel and its two neighbours).
void FinishCard(QImage& card, const QColor& outline, bool rounded = true);

}  // namespace zyurven::art
