// The player's settings, held by the main window for the whole run.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>

namespace zyurven {

struct Settings {
    // Row 0..26 of the card-back list; the stock shows picture 54 + skinIndex.
    int32_t skinIndex = 0;
    // The disguise ("Anti-Boss защита") is switched on.
    bool disguiseEnabled = false;
    // Row 0..10 of the disguise table.
    int32_t disguiseIndex = 0;
    // Caption worn in disguise: 8-bit text in the system's code page (UTF-8
    // here), may be empty.
    QByteArray disguiseCaption = "Калькулятор";
};

}  // namespace zyurven
