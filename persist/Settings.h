// The player's settings, held by the main window for the whole run.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>

namespace zyurven {

struct Settings {
    // Row of the card-back list (kCardBacks); the stock shows picture
    // kFirstBackImage + skinIndex.
    int32_t skinIndex{};
    // The disguise ("Anti-Boss защита") is switched on.
    bool disguiseEnabled{};
    // Row of the disguise table (DisguiseTable).
    int32_t disguiseIndex{};
    // Caption worn in disguise: 8-bit text in the system's code page (UTF-8
    // here), may be empty.
    QByteArray disguiseCaption;

    // Every field at its default, as the settings values' table
    // (persist/SettingsTable.h) gives it.
    Settings();
};

}  // namespace zyurven
