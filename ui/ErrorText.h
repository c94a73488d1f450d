// The text the error box shows for an error's message.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zyurven {

// A full stop is appended unless the last character's code is 46 ('.') or
// lower (a blank, '!', ',', '-', ')' …). Works on UTF-8: a multi-byte last
// character always gets its full stop. An empty message stays empty.
inline std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 46)
        text += '.';
    return text;
}

}  // namespace zyurven
