// The main window's menu bar: the game menu, the two commands that sit in
// the bar itself (undo and settings) and the help menu.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace zyurven {

struct MainMenu {
    QMenu* mnuGame = nullptr;       // "&Игра"
    QAction* mnuNewGame = nullptr;  // F2
    QAction* mnuNewDeal = nullptr;  // F3
    QAction* mnuRedeal = nullptr;
    QAction* mnu3 = nullptr;         // separator
    QAction* mnuSaveGame = nullptr;  // Ctrl+S
    QAction* mnuOpenGame = nullptr;  // Ctrl+O
    QAction* mnu1 = nullptr;         // separator
    QAction* mnuExit = nullptr;
    QAction* mnuUndo = nullptr;      // in the bar, Ctrl+Z; disabled until there is something to undo
    QAction* mnuSettings = nullptr;  // in the bar, F5
    QMenu* mnuHelp = nullptr;        // "&Помощь"
    QAction* mnuRules = nullptr;     // F1
    QAction* mnu2 = nullptr;         // separator
    QAction* mnuAbout = nullptr;
};

// Fills the bar with the four entries and their items and shortcuts. Items
// whose captions the window sets while it is built (see SetMenuCaptions)
// start without one.
MainMenu BuildMainMenu(QMenuBar& bar);

// The captions of the game and help menus and of New game, Exit, Undo,
// Settings, Rules and About.
void SetMenuCaptions(MainMenu& menu);

}  // namespace zyurven
