// Texts of the help viewer and its window, shown exactly as they stand.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::texts {

// Followed by the full path of the help file.
inline constexpr const char* kHelpFileMissing = "Не удалось найти файл справки: ";

// Shown in the help window in place of a page that cannot be read from the
// help file or is refused (damaged, too large, nested too deep, or beyond
// what its trial may spend on laying it out).
inline constexpr const char* kHelpPageUnavailable = "Не удалось показать страницу справки.";

inline constexpr const char* kHelpWindowCaption = "Справка";
inline constexpr const char* kHelpBack = "Назад";
inline constexpr const char* kHelpForward = "Вперёд";
inline constexpr const char* kHelpHome = "Начало";
inline constexpr const char* kHelpToolBar = "Переходы";

}  // namespace zyurven::texts
