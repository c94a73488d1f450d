// Texts of the message boxes, shown exactly as they stand.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::texts {

// Caption of a message box that brings none of its own.
inline constexpr const char* kDefaultCaption = "Ошибка";

}  // namespace zyurven::texts
