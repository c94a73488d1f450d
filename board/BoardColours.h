// The table's green and the colours of the pile frames.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "core/PlayState.h"

namespace zyurven {

inline constexpr QRgb kTableGreen = qRgb(0, 128, 0);

inline QColor HighlightColor(HighlightKind kind)
{
    switch (kind) {
    case hkSelect:
        return QColor(255, 255, 0);
    case hkRefuse:
        return QColor(255, 0, 0);
    case hkErase:
        break;
    }
    return QColor(kTableGreen);
}

}  // namespace zyurven
