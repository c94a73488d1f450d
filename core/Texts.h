// The game core's own texts, shown exactly as they stand.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::texts {

// Game title: Solitaire "Zyurven".
inline constexpr const char* kAppTitle = "Пасьянс \"Зюрвень\"";

inline constexpr const char* kDrawFromEmptyShoe = "Запрошена карта из пустой колоды!\n"
                                                  "Пожалуйста сообщите об этой ошибке мне по e-mail\n"
                                                  "и укажите, в какой ситуации она возникает.";

inline constexpr const char* kReturnFailed = "Не удалось добавить карту!\n"
                                             "Пожалуйста сообщите об этой ошибке мне по e-mail\n"
                                             "и укажите, в какой ситуации она возникает.";

// Shown by Table::TakeTop, with no caption and an error icon, when asked to take from an empty
// pile.
inline constexpr const char* kTakeFromEmptyPile = "Ошибка: невозможно взять карту.\n"
                                                  "Пожалуйста, сообщите об этой ошибке разработчику.\n";

// The caption shared by the passes-exhausted message from ClickStock and the win message from
// CheckWin.
inline constexpr const char* kGameOverCaption = "Игра окончена";
// Shown when a stock click finds no pass left: all attempts are used up.
inline constexpr const char* kPassesExhausted = "К сожалению, все попытки исчерпаны.";
// Shown by CheckWin when every card lies on the foundations.
inline constexpr const char* kGameWon = "Вы успешно разложили пасьянс!";

}  // namespace zyurven::texts
