// Settings records in tests: built in one line, compared, and shown readably
// when an expectation fails.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <utility>

#include "persist/Settings.h"

namespace zyurven {

inline bool operator==(const Settings& a, const Settings& b)
{
    return a.skinIndex == b.skinIndex && a.disguiseEnabled == b.disguiseEnabled && a.disguiseIndex == b.disguiseIndex &&
        a.disguiseCaption == b.disguiseCaption;
}

inline void PrintTo(const Settings& s, std::ostream* os)
{
    *os << "{skin " << s.skinIndex << ", disguise " << (s.disguiseEnabled ? "on" : "off") << ", row " << s.disguiseIndex
        << ", caption \"" << s.disguiseCaption.toStdString() << "\"}";
}

inline Settings MakeSettings(int32_t skin, bool enabled, int32_t row, QByteArray caption)
{
    Settings s;
    s.skinIndex = skin;
    s.disguiseEnabled = enabled;
    s.disguiseIndex = row;
    s.disguiseCaption = std::move(caption);
    return s;
}

}  // namespace zyurven
