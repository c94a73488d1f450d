// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "PlaySession.h"
#include "core/Rules.h"

namespace zyurven::tool {
namespace {

// ASSERT_TRUE in this void helper leaves only Play on a parse failure: the script is not run, the
// test is marked failed, and the caller's checks still run.
void Play(PlaySession& session, const char* script)
{
    const ParseResult parsed = ParseScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    session.Run(parsed.actions);
}

// The session writes its messages to this stream, so tests compare the exact text shown.
class Session : public ::testing::Test {
protected:
    std::ostringstream messages;
    PlaySession session{messages};
};

TEST_F(Session, UndoWorksOnceAfterAMoveAndNeverAfterANewGame)
{
    Play(session, "new 1; undo");
    EXPECT_FALSE(session.undoAvailable());
    EXPECT_FALSE(session.table().gameModified);

    // Deal 1: the Ace of spades on inner pile 3 may start the storage pile.
    Play(session, "move 0,3 3,0");
    EXPECT_TRUE(session.undoAvailable());
    EXPECT_TRUE(session.table().HasCards({StoragePile, 0}));
    Play(session, "undo");
    EXPECT_FALSE(session.undoAvailable());
    EXPECT_FALSE(session.table().HasCards({StoragePile, 0}));
    EXPECT_EQ(session.table().pileCounts[7], 10);
    // There is only one step of undo, so the second undo changes nothing.
    Play(session, "undo");
    EXPECT_FALSE(session.table().HasCards({StoragePile, 0}));
    EXPECT_TRUE(session.table().gameModified) << "undo leaves the flag";
}

TEST_F(Session, MovesAreTwoClicksThatMayPickDropOrBeRefused)
{
    Play(session, "new 1");
    const PileGrid opening = session.table().piles;
    // A foundation cannot be picked; the second click is then not made.
    Play(session, "move 1,0 2,0");
    // The same pile twice drops the pick; a refused move changes nothing.
    Play(session, "move 0,0 0,0; move 0,0 4,1; move 2,1 2,0");
    EXPECT_EQ(session.table().piles, opening);
    EXPECT_FALSE(session.undoAvailable());
    EXPECT_TRUE(messages.str().empty());
}

TEST_F(Session, TheWinIsAnnouncedAtTheNextClickWhichThenActsOnTheNewDeal)
{
    Play(session, "new 1");
    // The table is laid out by hand to a position one move from the win.
    Table& table = session.tableToArrange();
    for (auto& group : table.piles)
        for (Pile& pile : group)
            for (Card& slot : pile.slots)
                slot.present = 0;
    for (Card& slot : table.shoe.slots)
        slot.present = 0;
    // For each suit, n from 0 to 25 gives rank (12 - n % 13 + 13) % 13: n = 0 gives 12, n = 12
    // gives 0, and n = 13 starts again at 12. Skipping suit 2's n = 25 leaves out its last rank 0,
    // which is laid on the reserve row instead.
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 0; n < 26; ++n)
            if (!(suit == 2 && n == 25))
                table.PushCard({Foundations, suit}, Card{suit, (12 - n % 13 + 13) % 13, 1, {}});
    table.PushCard({ReserveRow, 2}, Card{2, 0, 1, {}});

    Play(session, "move 4,2 1,2");
    EXPECT_TRUE(messages.str().empty()) << "the move itself says nothing";
    // The win shows only at the click after the winning move. That click also acts on the new
    // deal: the shoe holds 55 and the reserve row is filled.
    Play(session, "stock");
    EXPECT_EQ(messages.str(), "message: Игра окончена: Вы успешно разложили пасьянс!\n");
    EXPECT_EQ(table.shoe.Count(), 55) << "the click dealt the new deal's first row";
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(table.HasCards({ReserveRow, p}));
}

TEST_F(Session, InternalErrorsWithoutCaptionGetTheDefaultOne)
{
    Play(session, "new 1");
    session.tableToArrange().TakeTop({Foundations, 0}, false);
    // Line breaks in a message come out as the two characters backslash and n, and each message
    // ends with one real newline. The missing caption becomes the default "Ошибка" ahead of the
    // text.
    EXPECT_EQ(messages.str(),
              "message: Ошибка: Ошибка: невозможно взять карту.\\n"
              "Пожалуйста, сообщите об этой ошибке разработчику.\\n\n");
}

}  // namespace
}  // namespace zyurven::tool
