// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "BoardFixture.h"

namespace zyurven::test {
namespace {

// Fixture that adds a temporary directory for the save files the tests write, and helpers for
// paths in it, the expected window caption and raw files of a chosen size.
class Commands : public BoardFixture {
protected:
    // Every path resolves inside dir, so each file a test writes lives under the temporary
    // directory and is removed with it.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The caption the window is expected to show: the game name, four spaces, then the deal
    // number, so deal 354 gives "Пасьянс "Зюрвень"    Расклад #354".
    QString Caption(int deal) const { return QString::fromUtf8("Пасьянс \"Зюрвень\"    Расклад #%1").arg(deal); }
    // Writes `size` zero bytes, used to make a file one byte shorter than a real save (38727
    // against the 38728 bytes a save writes).
    void WriteBytes(const QString& path, qsizetype size)
    {
        QFile file(path);
        // ASSERT_TRUE in a void helper returns only from this helper, so the test itself carries
        // on after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\0'));
    }

    // QTemporaryDir makes a fresh unique directory per test and deletes it, contents included,
    // when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Commands, NewGameDealsAFreshRandomGame)
{
    // The stock click leaves the game modified with undo enabled, so the checks below show New
    // game resetting both rather than finding them untouched.
    Click(StockCentre());
    window->MainMenu1.mnuNewGame->trigger();
    // The number is random, so only its being non-zero is checked.
    EXPECT_NE(table().dealNumber, 0);
    EXPECT_EQ(table().shoe.Count(), 60);
    EXPECT_FALSE(table().gameModified);
    EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_EQ(window->windowTitle(), Caption(table().dealNumber));
    // No prompt at all: New game replaces a modified game without asking to save it.
    EXPECT_TRUE(prompts.shown.empty());
}

// New game, Restart, Load and Undo, from the menu, all leave nothing picked
// and no frame: the next click on a pile picks it.
TEST_F(Commands, EveryCommandDropsThePickAndItsFrame)
{
    const QString saved = Path("pick.zvg");
    window->MainMenu1.mnuSaveGame->trigger();  // cancelled: nothing happens
    // Queued only after the cancelled attempt, so the second save writes the fixture's starting
    // deal 1; the load case below reads this file back.
    prompts.saveFiles = {saved};
    window->MainMenu1.mnuSaveGame->trigger();

    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // Each case runs with a pick active and undo available; undo is a case of its own because it
    // is the only step taken and must also drop the pick.
    const Case cases[] = {
        {"new game", [&] { window->MainMenu1.mnuNewGame->trigger(); }},
        {"restart", [&] { window->MainMenu1.mnuRedeal->trigger(); }},
        {"load",
         [&] {
             prompts.openFiles = {saved};
             window->MainMenu1.mnuOpenGame->trigger();
         }},
        {"undo", [&] { window->MainMenu1.mnuUndo->trigger(); }},
    };
    for (const Case& c : cases) {
        // Deal 1 again each round, so every case starts from the same layout.
        window->StartNewGame(1);
        Click(StockCentre());  // makes undo available
        // A pick turns the pile's frame yellow; green is the frame of a pile not picked.
        Click(kInner3);
        ASSERT_EQ(FrameColour(kInner3), kYellow) << c.name;
        c.run();
        EXPECT_EQ(FrameColour(kInner3), kGreen) << c.name;
        EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled()) << c.name;
        // If the pick had survived, this click would be a move from inner pile 3; a yellow frame
        // here shows it began a new pick instead.
        Click(kInner0);
        EXPECT_EQ(FrameColour(kInner0), kYellow) << c.name << ": picked, not a move from inner pile 3";
        Click(kInner0);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Commands, SaveWritesTheGameAndClearsTheModifiedFlag)
{
    Click(StockCentre());
    ASSERT_TRUE(table().gameModified);
    // No name is queued, so the fake dialog counts itself and reports a cancel.
    window->MainMenu1.mnuSaveGame->trigger();
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_TRUE(table().gameModified) << "a cancelled dialog changes nothing";

    prompts.saveFiles = {Path("game.zvg")};
    window->MainMenu1.mnuSaveGame->trigger();
    EXPECT_EQ(QFile(Path("game.zvg")).size(), 38728);
    EXPECT_FALSE(table().gameModified);
    // Unlike New game and Load, saving keeps the undo history.
    EXPECT_TRUE(window->MainMenu1.mnuUndo->isEnabled());

    // Undo after saving: back one step, still not modified, no question at closing.
    window->MainMenu1.mnuUndo->trigger();
    // Undo takes back the stock click, so the shoe count is again the 60 it has after a deal.
    EXPECT_EQ(table().shoe.Count(), 60);
    EXPECT_FALSE(table().gameModified);
    // FormCloseQuery returns true and no box is recorded, so closing goes ahead without the save
    // question.
    EXPECT_TRUE(window->FormCloseQuery());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Commands, AFailedSaveShowsTheErrorAndKeepsTheFlag)
{
    Click(StockCentre());
    // The folder is never created inside dir, so opening the file for writing fails.
    prompts.saveFiles = {Path("missing-folder/game.zvg")};
    window->MainMenu1.mnuSaveGame->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.startsWith("Cannot create file \"" + Path("missing-folder/game.zvg") + "\"."))
        << prompts.shown[0].text.toStdString();
    // The message ends in a full stop, added after the system's reason text as the error box does.
    EXPECT_TRUE(prompts.shown[0].text.endsWith(".")) << prompts.shown[0].text.toStdString();
    EXPECT_EQ(prompts.shown[0].caption, QString::fromUtf8("Пасьянс \"Зюрвень\""));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::Ok);
    // The flag stays set, so closing will still ask to save.
    EXPECT_TRUE(table().gameModified);
}

TEST_F(Commands, LoadPutsTheSavedGameBack)
{
    // These moves make the saved piles differ from a fresh deal 1, so the comparison after loading
    // proves the file was read rather than the deal redealt.
    Click(StockCentre());
    Click(kInner0);
    Click(kStorage);
    prompts.saveFiles = {Path("deal1.zvg")};
    window->MainMenu1.mnuSaveGame->trigger();
    const PileGrid saved = table().piles;

    // A different deal plus a move, so a load must replace both the number and the piles.
    window->StartNewGame(777);
    Click(StockCentre());
    // No name queued: the dialog reports a cancel and deal 777 stays.
    window->MainMenu1.mnuOpenGame->trigger();  // cancelled
    EXPECT_EQ(table().dealNumber, 777);

    prompts.openFiles = {Path("deal1.zvg")};
    window->MainMenu1.mnuOpenGame->trigger();
    EXPECT_TRUE(table().piles == saved);
    EXPECT_EQ(table().dealNumber, 1);
    EXPECT_EQ(window->windowTitle(), Caption(1));
    EXPECT_FALSE(table().gameModified);
    // Loading clears the undo history, as a new deal does.
    EXPECT_FALSE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Commands, AFailedLoadLeavesTheGameAsItWas)
{
    Click(StockCentre());
    Click(kInner0);
    const PileGrid before = table().piles;
    // 38727 bytes, one short of a real save, so reading runs out of data and fails with a stream
    // read error.
    WriteBytes(Path("short.zvg"), 38727);

    // The first trigger reads the short file; the second names a file that was never written, so
    // opening fails.
    prompts.openFiles = {Path("short.zvg"), Path("nothing-here.zvg")};
    window->MainMenu1.mnuOpenGame->trigger();
    window->MainMenu1.mnuOpenGame->trigger();
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, "Stream read error.");
    EXPECT_EQ(prompts.shown[0].caption, QString::fromUtf8("Пасьянс \"Зюрвень\""));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompts.shown[1].text.startsWith("Cannot open file \"" + Path("nothing-here.zvg") + "\"."));

    // A read failing part way leaves no partial state: the piles equal the snapshot taken before.
    EXPECT_TRUE(table().piles == before);
    EXPECT_EQ(table().dealNumber, 1);
    EXPECT_EQ(window->windowTitle(), Caption(1));
    EXPECT_TRUE(table().gameModified);
    EXPECT_TRUE(window->MainMenu1.mnuUndo->isEnabled());
    EXPECT_EQ(FrameColour(kInner0), kYellow) << "the rest of the command is not done: still picked";
}

// A legal move and a refused one within the blink's first 100 ms leave the
// first target's frame for good, as the blink goes on with the second target
// only. Every command that replaces the table clears it; so does the deal
// that follows a win.
TEST_F(Commands, ANewTableLeavesNoFrameOfTheOldGame)
{
    // Saved before any move, so the file holds the starting deal 1 for the load case.
    const QString saved = Path("frames.zvg");
    prompts.saveFiles = {saved};
    window->MainMenu1.mnuSaveGame->trigger();
    // Clears the present flag of every slot in the inner, outer, storage and reserve piles and in
    // the shoe, leaving the foundations as they are.
    const auto win = [&] {
        for (int group : {InnerPiles, OuterPiles, StoragePile, ReserveRow})
            for (Pile& pile : Arrange().piles[group])
                for (Card& slot : pile.slots)
                    slot.present = 0;
        for (Card& slot : Arrange().shoe.slots)
            slot.present = 0;
        Click(QPoint(5, 5));  // the next click announces the win and deals
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"new game", [&] { window->MainMenu1.mnuNewGame->trigger(); }},
        {"restart", [&] { window->MainMenu1.mnuRedeal->trigger(); }},
        {"deal by number", [&] { window->StartNewGame(7); }},
        {"load",
         [&] {
             prompts.openFiles = {saved};
             window->MainMenu1.mnuOpenGame->trigger();
         }},
        {"win", win},
    };
    for (const Case& c : cases) {
        window->StartNewGame(1);
        Click(kInner0);   // Ace of clubs
        Click(kStorage);  // onto the empty storage pile: yellow, blinking
        Click(kInner1);   // King of clubs
        Click(kOuter1);   // onto the Six of spades: refused, the blink moves on
        // Three ticks run the blink out and the timer must have stopped, so any yellow left is the
        // stale frame, not a blink still going.
        for (int tick = 0; tick < 3; ++tick)
            window->Timer1Timer();
        ASSERT_FALSE(window->Timer1->isActive()) << c.name;
        ASSERT_EQ(FrameColour(kStorage), kYellow) << c.name << ": the frame the blink leaves behind";
        ASSERT_EQ(FrameColour(kOuter1), kGreen) << c.name;

        c.run();
        for (int group = 0; group < kGroupCount; ++group) {
            for (int index = 0; index < kPilesPerGroup; ++index) {
                // PlaceOf gives nothing for piles not drawn on the board, so only placed piles
                // have a frame to check.
                if (const PileRef pile{group, index}; PlaceOf(pile)) {
                    EXPECT_EQ(FrameColour(pile), kGreen) << c.name << ": pile " << group << "," << index;
                }
            }
        }
    }
}

TEST_F(Commands, EscapeMinimisesAndKeepsThePick)
{
    window->show();
    window->activateWindow();
    // Key events go to the active window, so the test waits until the window is active before
    // pressing Escape.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Click(kInner0);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(play().selection, kInner0);
    EXPECT_EQ(FrameColour(kInner0), kYellow);
}

// ---- Closing ----

TEST_F(Commands, AnUnchangedGameClosesWithoutAQuestion)
{
    // A window never shown and never changed closes at once, with no box recorded.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.shown.empty());

    window->show();
    // A move sets the modified flag; New game clears it again, so closing still asks nothing.
    Click(StockCentre());
    window->MainMenu1.mnuNewGame->trigger();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Commands, TheCloseQuestionDecides)
{
    struct Case {
        const char* name;
        std::deque<PromptAnswer> answers;
        std::deque<QString> files;
        bool closes;
        bool saved;
    };
    const QString file = Path("closing.zvg");
    // An empty QString counts as a cancelled save dialog; the missing folder makes the save fail,
    // which adds an error box after the question and keeps the window open.
    const Case cases[] = {
        {"cancel", {PromptAnswer::Cancel}, {}, false, false},
        {"no", {PromptAnswer::No}, {}, true, false},
        {"yes, dialog cancelled", {PromptAnswer::Yes}, {QString()}, false, false},
        {"yes, saved", {PromptAnswer::Yes}, {file}, true, true},
        {"yes, save failed", {PromptAnswer::Yes}, {Path("missing-folder/x.zvg")}, false, false},
    };
    for (const Case& c : cases) {
        // Removes the file a previous round may have saved, so the existence check reflects this
        // round only.
        QFile::remove(file);
        // Shown again each round, because a case that closes leaves the window hidden.
        window->show();
        Click(kInner0);
        Click(kStorage);
        ASSERT_TRUE(table().gameModified);
        // Cleared so that index 0 is this round's question, not an earlier one.
        prompts.shown.clear();
        prompts.answers = c.answers;
        prompts.saveFiles = c.files;

        // close() returns false when the close is refused, which the cancel and failed-save cases
        // expect.
        EXPECT_EQ(window->close(), c.closes) << c.name;
        EXPECT_EQ(window->isVisible(), !c.closes) << c.name;
        ASSERT_GE(prompts.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8("Сохранить текущую игру?"));
        EXPECT_EQ(prompts.shown[0].caption, QString::fromUtf8("Пасьянс \"Зюрвень\""));
        EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(QFile::exists(file), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(QFile(file).size(), 38728);
        }
        // Only the failed save adds a second box, its error message.
        EXPECT_EQ(prompts.shown.size(), std::string(c.name) == "yes, save failed" ? 2u : 1u) << c.name;
        window->StartNewGame(1);
    }
}

TEST_F(Commands, ExitAsksTheSameQuestion)
{
    window->show();
    Click(StockCentre());
    // Cancel keeps the window; the next trigger answers No, which closes it without saving.
    prompts.answers = {PromptAnswer::Cancel};
    window->MainMenu1.mnuExit->trigger();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8("Сохранить текущую игру?"));

    prompts.answers = {PromptAnswer::No};
    window->MainMenu1.mnuExit->trigger();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace zyurven::test
