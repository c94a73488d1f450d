// The card table window's own texts, shown exactly as they stand.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zyurven::texts {

// Menu captions; '&' marks the access key.
inline constexpr const char* kMenuGame = "&Игра";
// Set by SetMenuCaptions after BuildMainMenu has made the item with no caption; the deal, redeal,
// save and open captions are given when the items are built.
inline constexpr const char* kMenuNewGame = "&Новая игра";
inline constexpr const char* kMenuNewDeal = "&Расклад";
inline constexpr const char* kMenuRedeal = "Начать &заново";
// No '&' in this and the next caption, so these two items have no access key; Ctrl+S and Ctrl+O
// reach them.
inline constexpr const char* kMenuSaveGame = "Сохранить игру...";
inline constexpr const char* kMenuOpenGame = "Загрузить игру...";
inline constexpr const char* kMenuExit = "&Выход";
inline constexpr const char* kMenuUndo = "&Отмена";
inline constexpr const char* kMenuSettings = "&Настройки";
inline constexpr const char* kMenuHelp = "&Помощь";
inline constexpr const char* kMenuRules = "&Правила";
inline constexpr const char* kMenuAbout = "&О программе...";

// The window centres its label under the stock's column for the label's width after this text is
// set.
inline constexpr const char* kStorageLabel = "СКЛАД";

// Asked on close only while the game counts as modified.
inline constexpr const char* kSaveGameQuestion = "Сохранить текущую игру?";

// The dialogs list only *.zvg files; the suffix below is added to a typed file name that has none.
inline constexpr const char* kSavedGameFilter = "Файлы сохранений пасьянса Зюрвень (*.zvg)";
inline constexpr const char* kSavedGameSuffix = "zvg";

}  // namespace zyurven::texts
