// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "BoardFixture.h"

namespace zyurven::test {
namespace {

TEST(Window, OpensOnARandomDealReadyToPlay)
{
    // Declared before the window, so it is destroyed after the window and outlives everything the
    // window does during the test.
    FakePrompts prompts;
    TfrmMain window;
    // Constructing the window points the global frmMain at it. The next test checks that
    // destroying the window clears it.
    EXPECT_EQ(frmMain, &window);
    const Table& table = window.GameTable();
    // The deal number is random, so only its range from 1 to 1000000 is checked, and the expected
    // caption is built from whatever number came out.
    EXPECT_GE(table.dealNumber, 1);
    EXPECT_LE(table.dealNumber, 1000000);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Пасьянс \"Зюрвень\"    Расклад #%1").arg(table.dealNumber));
    EXPECT_FALSE(table.gameModified);
    EXPECT_EQ(table.shoe.Count(), 60);
    EXPECT_FALSE(window.MainMenu1.mnuUndo->isEnabled());
    EXPECT_TRUE(window.Controller().play().selection.IsNone());
    EXPECT_TRUE(window.Controller().play().blinkTarget.IsNone());
    // The blink starts at state 1 with the erase highlight and its timer stopped, yet the interval
    // is already 100 ms before any blink has run.
    EXPECT_EQ(window.Controller().play().blinkState, 1);
    EXPECT_EQ(window.Controller().play().highlightKind, hkErase);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 100);
    EXPECT_EQ(window.settings.skinIndex, 0);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(Window, TheReferenceFollowsTheMainWindow)
{
    {
        TfrmMain window;
        EXPECT_EQ(frmMain, &window);
    }
    EXPECT_EQ(frmMain, nullptr);
}

TEST(Window, TheBoardAreaIsItsFullSizeAndTheSmallest)
{
    TfrmMain window;
    window.show();
    EXPECT_EQ(window.board->size(), QSize(692, 546));
    EXPECT_EQ(window.board->minimumSize(), QSize(692, 546));
    // Shrinking the window does not shrink the board, because its minimum size equals its full
    // size. processEvents lets the resize take effect before the check.
    window.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.board->size(), QSize(692, 546));
    // The board sits flush left, directly below the menu bar.
    EXPECT_EQ(window.board->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menuBar()->height()));
}

TEST(Window, MenuHasEveryItemWithItsCaptionAndShortcut)
{
    TfrmMain window;
    const MainMenu& m = window.MainMenu1;
    QMenuBar* bar = window.menuBar();
    const QList<QAction*> entries = bar->actions();
    // There are exactly four top-level entries. Undo and Settings are plain actions on the bar,
    // while Game and Help appear through their submenus' menu actions.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], m.mnuGame->menuAction());
    EXPECT_EQ(entries[1], m.mnuUndo);
    EXPECT_EQ(entries[2], m.mnuSettings);
    EXPECT_EQ(entries[3], m.mnuHelp->menuAction());
    EXPECT_EQ(m.mnuGame->title(), QString::fromUtf8("&Игра"));
    EXPECT_EQ(m.mnuHelp->title(), QString::fromUtf8("&Помощь"));

    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    // An empty QKeySequence means the item must have no shortcut at all. Ampersands mark the
    // mnemonic letter and are part of the expected text.
    const Item items[] = {
        {m.mnuNewGame, "&Новая игра", QKeySequence(Qt::Key_F2)},
        {m.mnuNewDeal, "&Расклад", QKeySequence(Qt::Key_F3)},
        {m.mnuRedeal, "Начать &заново", QKeySequence()},
        {m.mnuSaveGame, "Сохранить игру...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {m.mnuOpenGame, "Загрузить игру...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {m.mnuExit, "&Выход", QKeySequence()},
        {m.mnuUndo, "&Отмена", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {m.mnuSettings, "&Настройки", QKeySequence(Qt::Key_F5)},
        {m.mnuRules, "&Правила", QKeySequence(Qt::Key_F1)},
        {m.mnuAbout, "&О программе...", QKeySequence()},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.caption;
    }

    const QList<QAction*> game = m.mnuGame->actions();
    // Eight entries, because two separators split the Game menu into the deal items, the file
    // items and Exit.
    ASSERT_EQ(game.size(), 8);
    EXPECT_EQ(game[0], m.mnuNewGame);
    EXPECT_EQ(game[1], m.mnuNewDeal);
    EXPECT_EQ(game[2], m.mnuRedeal);
    EXPECT_TRUE(game[3]->isSeparator());
    EXPECT_EQ(game[4], m.mnuSaveGame);
    EXPECT_EQ(game[5], m.mnuOpenGame);
    EXPECT_TRUE(game[6]->isSeparator());
    EXPECT_EQ(game[7], m.mnuExit);
    const QList<QAction*> help = m.mnuHelp->actions();
    ASSERT_EQ(help.size(), 3);
    EXPECT_EQ(help[0], m.mnuRules);
    EXPECT_TRUE(help[1]->isSeparator());
    EXPECT_EQ(help[2], m.mnuAbout);
}

TEST(Window, FileDialogsOfferSavedGames)
{
    TfrmMain window;
    // Built on first use, then the same dialog for the whole run.
    EXPECT_TRUE(window.findChildren<QFileDialog*>().isEmpty());
    EXPECT_EQ(&window.FileSaveDialog(), &window.FileSaveDialog());
    EXPECT_EQ(&window.FileOpenDialog(), &window.FileOpenDialog());
    EXPECT_NE(&window.FileSaveDialog(), &window.FileOpenDialog());
    for (QFileDialog* dialog : {&window.FileSaveDialog(), &window.FileOpenDialog()}) {
        EXPECT_EQ(dialog->nameFilters(), QStringList{QString::fromUtf8("Файлы сохранений пасьянса Зюрвень (*.zvg)")});
        EXPECT_EQ(dialog->defaultSuffix(), "zvg");
        // Both dialogs must be the widget-based kind, keep overwrite confirmation on, and allow
        // writing.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->isSizeGripEnabled());
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    }
    EXPECT_EQ(window.FileSaveDialog().acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(window.FileOpenDialog().acceptMode(), QFileDialog::AcceptOpen);
    // The open dialog only accepts a file that already exists.
    EXPECT_EQ(window.FileOpenDialog().fileMode(), QFileDialog::ExistingFile);
}

}  // namespace
}  // namespace zyurven::test
