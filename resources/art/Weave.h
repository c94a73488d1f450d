// The two classic woven card backs at any size: threads over and under in
// turn inside a white margin. The pattern is a function of the card's own
// coordinates, looked up at the centre of every pixel, so the threads keep
// crisp edges at every size; across a thread its shade runs from dark edges
// to a light middle. At 71 x 96 the lookup falls on whole card units and
// gives the classic pictures pixel for pixel.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include "resources/CardBacks.h"

namespace zyurven::art {

// Whether the design is one of the woven ones.
constexpr bool IsWoven(CardBackDesign design)
{
    return design == CardBackDesign::Classic1 || design == CardBackDesign::Classic2;
}

// The woven picture of `design` (Classic1 or Classic2) at `size`, without its
// outline; a design that is not woven gives a null image.
QImage WovenBack(CardBackDesign design, QSize size);

}  // namespace zyurven::art
