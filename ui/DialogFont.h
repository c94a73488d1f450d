// The font of the small dialogs at 11 pixels, the size their layouts are
// drawn for: Arimo (the metric twin of Arial, narrow enough for the fixed
// label widths), else the desktop's plain sans serif.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace zyurven {

inline QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arimo"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace zyurven
