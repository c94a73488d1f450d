// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "BoardTexts.h"

namespace zyurven {

namespace {

// Owned by `where` and added to it, so the item shows in a menu or, when `where` is the bar, as a
// command on the bar itself. An empty shortcut leaves the item without one.
QAction* NewItem(QWidget* where, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(QString::fromUtf8(caption), where);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    where->addAction(action);
    return action;
}

// Named like the items so that it too can be found by its object name.
QAction* NewSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

}  // namespace

// Items appear in the order they are added. Items built with an empty caption stay blank until
// SetMenuCaptions runs.
MainMenu BuildMainMenu(QMenuBar& bar)
{
    MainMenu m;
    m.mnuGame = bar.addMenu(QString());
    m.mnuGame->setObjectName("mnuGame");
    m.mnuNewGame = NewItem(m.mnuGame, "mnuNewGame", "", QKeySequence(Qt::Key_F2));
    m.mnuNewDeal = NewItem(m.mnuGame, "mnuNewDeal", texts::kMenuNewDeal, QKeySequence(Qt::Key_F3));
    m.mnuRedeal = NewItem(m.mnuGame, "mnuRedeal", texts::kMenuRedeal);
    m.mnu3 = NewSeparator(m.mnuGame, "mnu3");
    m.mnuSaveGame = NewItem(m.mnuGame, "mnuSaveGame", texts::kMenuSaveGame, QKeySequence(Qt::CTRL | Qt::Key_S));
    m.mnuOpenGame = NewItem(m.mnuGame, "mnuOpenGame", texts::kMenuOpenGame, QKeySequence(Qt::CTRL | Qt::Key_O));
    m.mnu1 = NewSeparator(m.mnuGame, "mnu1");
    m.mnuExit = NewItem(m.mnuGame, "mnuExit", "");

    // Two commands that run straight from the bar.
    m.mnuUndo = NewItem(&bar, "mnuUndo", "", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The window enables Undo later, from the controller or the attached assist.
    m.mnuUndo->setEnabled(false);
    m.mnuSettings = NewItem(&bar, "mnuSettings", "", QKeySequence(Qt::Key_F5));

    m.mnuHelp = bar.addMenu(QString());
    m.mnuHelp->setObjectName("mnuHelp");
    m.mnuRules = NewItem(m.mnuHelp, "mnuRules", "", QKeySequence(Qt::Key_F1));
    m.mnu2 = NewSeparator(m.mnuHelp, "mnu2");
    m.mnuAbout = NewItem(m.mnuHelp, "mnuAbout", "");
    return m;
}

// Needs the pointers BuildMainMenu filled in, since it uses each of them without a check.
void SetMenuCaptions(MainMenu& m)
{
    m.mnuGame->setTitle(QString::fromUtf8(texts::kMenuGame));
    m.mnuNewGame->setText(QString::fromUtf8(texts::kMenuNewGame));
    m.mnuExit->setText(QString::fromUtf8(texts::kMenuExit));
    m.mnuUndo->setText(QString::fromUtf8(texts::kMenuUndo));
    m.mnuSettings->setText(QString::fromUtf8(texts::kMenuSettings));
    m.mnuHelp->setTitle(QString::fromUtf8(texts::kMenuHelp));
    m.mnuRules->setText(QString::fromUtf8(texts::kMenuRules));
    m.mnuAbout->setText(QString::fromUtf8(texts::kMenuAbout));
}

}  // namespace zyurven
