// SPDX-License-Identifier: GPL-3.0-or-later
// The player's clicks and commands without a window: what each does to the
// table and the pick, and in which order it asks for frames, repaints, the
// blink and messages (frames go straight onto the board, so the order is
// what the player sees).
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/PlayController.h"
#include "core/Texts.h"
#include "support/RecordingView.h"
#include "support/VisibleTable.h"

namespace zyurven {
namespace {

using testing::ClearTable;
using testing::Put;
using testing::RecordingView;
using Events = std::vector<std::string>;

// Deal 1 opens with these tops: inner piles Ace of clubs, King of clubs, King
// of spades, Ace of spades; outer pile 1 the Six of spades.
constexpr PileRef kInner0{InnerPiles, 0};
constexpr PileRef kInner1{InnerPiles, 1};
constexpr PileRef kInner2{InnerPiles, 2};
constexpr PileRef kInner3{InnerPiles, 3};
constexpr PileRef kOuter1{OuterPiles, 1};
constexpr PileRef kStorage{StoragePile, 0};
constexpr PileRef kFoundation0{Foundations, 0};
// Frame events name a pile by group and index, so kInner0 shows as 0,0, kOuter1 as 2,1, kStorage
// as 3,0 and kFoundation0 as 1,0.
constexpr PileRef kReserve0{ReserveRow, 0};

class Play : public ::testing::Test {
protected:
    // The view gets its controller pointer before the first deal. Events are cleared afterwards,
    // so each test records only what it triggers itself.
    void SetUp() override
    {
        view.controller = &controller;
        controller.NewGame(1);
        view.events.clear();
    }

    const Table& table() const { return controller.table(); }
    // Gives a writable table, so a test can lay out a position the deals would not produce.
    Table& Arrange() { return controller.tableToArrange(); }
    const PlayState& play() const { return controller.play(); }
    ClickOutcome Click(PileRef pile) { return controller.Click(BoardHit::OnPile(pile)); }
    ClickOutcome ClickStock() { return controller.Click(BoardHit::OnStock()); }

    // What the player can see of the table.
    std::vector<int> Visible() { return testing::VisibleTable(table()); }

    // Declared before controller so that it is constructed first; the controller is built with a
    // reference to it.
    RecordingView view;
    PlayController controller{view};
};

// ---- One release ----

struct Release {
    const char* name;
    // A pile other than None is clicked before the release, so the release acts on an existing
    // pick.
    PileRef pickFirst;  // none: nothing picked before the release
    BoardHit hit;
    ClickOutcome outcome;
    Events events;
    PileRef pickAfter;
    HighlightKind highlightAfter;
};

// Yellow marks a pick or a move's target, red a refused target, and green paints a frame out. A
// legal move records its undo snapshot ("undo:1") before any frame changes. A refusal records none
// and leaves hkRefuse as the highlight. The stock click snapshots, drops the pick and repaints.
const Release kReleases[] = {
    {"a pick frames the pile and paints nothing",
     PileRef::None(),
     BoardHit::OnPile(kInner0),
     ClickOutcome::Picked,
     {"frame 0,0 yellow"},
     kInner0,
     hkSelect},
    {"a foundation cannot be picked: only a repaint",
     PileRef::None(),
     BoardHit::OnPile(kFoundation0),
     ClickOutcome::Nothing,
     {"paint"},
     PileRef::None(),
     hkErase},
    {"an empty pile cannot be picked: only a repaint",
     PileRef::None(),
     BoardHit::OnPile(kStorage),
     ClickOutcome::Nothing,
     {"paint"},
     PileRef::None(),
     hkErase},
    {"no place hit: nothing at all, the pick stays", kInner0, BoardHit{}, ClickOutcome::Nothing, {}, kInner0, hkSelect},
    {"the picked pile again drops the pick",
     kInner0,
     BoardHit::OnPile(kInner0),
     ClickOutcome::Dropped,
     {"frame 0,0 green", "paint"},
     PileRef::None(),
     hkSelect},
    {"a legal move: snapshot, source erased, target yellow, blink, repaint",
     kInner0,
     BoardHit::OnPile(kStorage),
     ClickOutcome::Moved,
     {"undo:1", "frame 0,0 green", "frame 3,0 yellow", "timer start", "frame 0,0 green", "paint"},
     PileRef::None(),
     hkSelect},
    {"a refused move: source erased, target red, blink, repaint",
     kInner0,
     BoardHit::OnPile(kOuter1),
     ClickOutcome::Refused,
     {"frame 0,0 green", "frame 2,1 red", "timer start", "frame 0,0 green", "paint"},
     PileRef::None(),
     hkRefuse},
    {"the stock drops the pick and deals",
     kInner0,
     BoardHit::OnStock(),
     ClickOutcome::Stock,
     {"undo:1", "frame 0,0 green", "paint"},
     PileRef::None(),
     hkSelect},
};

// Runs each kReleases entry through the Play fixture, so every case starts from the opening of
// deal 1.
class Releases : public Play, public ::testing::WithParamInterface<Release> {};

TEST_P(Releases, DoWhatTheyShouldInTheOrderTheBoardShowsIt)
{
    const Release& r = GetParam();
    // The pick is made by a real click, and its events are cleared so only the release's own
    // events are compared.
    if (!r.pickFirst.IsNone()) {
        ASSERT_EQ(Click(r.pickFirst), ClickOutcome::Picked);
        view.events.clear();
    }
    EXPECT_EQ(controller.Click(r.hit), r.outcome);
    EXPECT_EQ(view.events, r.events);
    EXPECT_EQ(play().selection, r.pickAfter);
    EXPECT_EQ(play().highlightKind, r.highlightAfter);
    // None of these releases may show a message.
    EXPECT_TRUE(view.messages.empty());
}

// Cases are named by index, because gtest parameter names may hold only letters, digits and
// underscores, and the descriptive names contain spaces.
INSTANTIATE_TEST_SUITE_P(Play, Releases, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<Release>& param) { return std::to_string(param.index); });

TEST_F(Play, AMoveChangesTheTableAndARefusalDoesNot)
{
    // PileGrid compares by value, so a refused move must leave every pile exactly as dealt.
    const PileGrid opening = table().piles;
    Click(kInner0);
    Click(kOuter1);  // the Ace of clubs onto the Six of spades: refused
    EXPECT_EQ(table().piles, opening);
    EXPECT_FALSE(table().gameModified);
    EXPECT_FALSE(controller.UndoAvailable());

    Click(kInner0);
    Click(kStorage);
    // Image index 0 is the Ace of clubs, now on top of storage.
    EXPECT_EQ(table().TopImageIndex(kStorage), 0);
    // pileCounts holds the outer piles in 0..3 and the inner piles in 4..7, so taking a card off
    // inner pile 0 drops entry 4 from 10 to 9.
    EXPECT_EQ(table().pileCounts[4], 9);
    EXPECT_TRUE(table().gameModified);
    EXPECT_TRUE(controller.UndoAvailable());
    // A legal move leaves its target as the blink target.
    EXPECT_EQ(play().blinkTarget, kStorage);
}

// ---- The blink ----

TEST_F(Play, TheBlinkHidesShowsAndRemovesTheFrameThenStops)
{
    // A refusal is used because it starts a red blink whose steps are easy to tell apart.
    Click(kInner0);
    Click(kOuter1);  // refused: red
    ASSERT_TRUE(view.timerRunning);
    ASSERT_EQ(play().blinkTarget, kOuter1);
    struct Tick {
        Events events;
        int nextState;
        bool running;
    };
    // Three ticks make the whole blink: the first hides the red frame (state 2), the second shows
    // it again (state 3), and the third erases it, stops the timer and returns the state to 1.
    for (const Tick& tick : {Tick{{"frame 2,1 green"}, 2, true}, Tick{{"frame 2,1 red"}, 3, true},
                             Tick{{"frame 2,1 green", "timer stop"}, 1, false}}) {
        view.events.clear();
        controller.BlinkTick();
        EXPECT_EQ(view.events, tick.events);
        EXPECT_EQ(play().blinkState, tick.nextState);
        EXPECT_EQ(view.timerRunning, tick.running);
    }
}

TEST_F(Play, ASecondMoveTakesOverTheRunningBlinkAtItsStep)
{
    Click(kInner0);
    Click(kStorage);
    // One tick moves the first blink to state 2.
    controller.BlinkTick();  // first frame hidden
    Click(kInner1);          // King of clubs
    Click(kFoundation0);     // onto an empty foundation
    EXPECT_EQ(play().blinkTarget, kFoundation0);
    // The new move takes over the blink without restarting it: the target changes but state 2 is
    // kept. The two remaining ticks therefore show the yellow frame and then erase it and stop.
    EXPECT_EQ(play().blinkState, 2);
    view.events.clear();
    controller.BlinkTick();
    controller.BlinkTick();
    EXPECT_EQ(view.events, (Events{"frame 1,0 yellow", "frame 1,0 green", "timer stop"}));
}

// The right button erases the picked pile's frame directly ("paint 0,2 green") instead of asking
// for a full repaint.
TEST_F(Play, TheRightButtonErasesThePickAsItPaintsAndTheBlinkGoesOnInGreen)
{
    Click(kInner0);
    Click(kOuter1);  // refused: red blink on outer pile 1
    controller.BlinkTick();
    Click(kInner2);
    view.events.clear();

    controller.RightClick();
    EXPECT_EQ(view.events, (Events{"paint 0,2 green"}));
    EXPECT_TRUE(play().selection.IsNone());
    EXPECT_EQ(play().highlightKind, hkErase);
    EXPECT_TRUE(view.timerRunning);
    view.events.clear();
    controller.BlinkTick();
    // The blink is at state 2, where it would show red again. It draws green because the right
    // click left hkErase as the highlight kind.
    EXPECT_EQ(view.events, (Events{"frame 2,1 green"}));
}

// ---- The stock ----

TEST_F(Play, TheEndOfThePassesIsAnnounced)
{
    // Deal 1 allows 137 stock clicks without a message; the 138th finds the passes spent and shows
    // one information message.
    for (int click = 0; click < 137; ++click)
        ClickStock();
    EXPECT_TRUE(view.messages.empty());
    ClickStock();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, "К сожалению, все попытки исчерпаны.");
    EXPECT_EQ(view.messages[0].caption, "Игра окончена");
    EXPECT_EQ(view.messages[0].icon, MessageIcon::Information);
}

// ---- The win ----

class WinningRelease : public Play {
protected:
    // Leaves a running blink on reserve pile 0 and then clears the table. The next release
    // therefore finds a table the controller announces as won.
    void SetUp() override
    {
        Play::SetUp();
        Click(kInner0);
        Click(kReserve0);  // refused: the reserve pile blinks
        ASSERT_EQ(play().blinkTarget, kReserve0);
        ClearTable(Arrange());
    }
    // What every release on a won table starts with: the message, the new
    // random deal, the board drawn for it.
    static Events Announced() { return {std::string("message ") + texts::kGameWon, "deal", "undo:0", "replaced"}; }
};

TEST_F(WinningRelease, TheNextReleaseAnnouncesItAndActsOnTheNewDeal)
{
    struct Case {
        const char* name;
        BoardHit hit;
        Events after;
    };
    const Case cases[] = {
        {"on no place: nothing more", BoardHit{}, {}},
        {"on the stock: the new deal's first row", BoardHit::OnStock(), {"undo:1", "paint"}},
        {"on a pile: it is picked in the new deal", BoardHit::OnPile(kInner2), {"frame 0,2 yellow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the table again, because the previous case already replaced it with a
        // new deal.
        ClearTable(Arrange());
        view.events.clear();
        view.messages.clear();
        controller.Click(c.hit);
        Events expected = Announced();
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(view.events, expected);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].caption, texts::kGameOverCaption);
        EXPECT_EQ(view.messages[0].icon, MessageIcon::Information);
        // The new deal is random, so only its lower bound can be checked.
        EXPECT_GE(table().dealNumber, 1);
        EXPECT_TRUE(play().blinkTarget.IsNone());
    }
    // Only the last case picks a pile, so inner pile 2 stays picked after the loop.
    EXPECT_EQ(play().selection, kInner2);
}

TEST_F(WinningRelease, TheLastMoveSaysNothingNorDoesTheRightButtonTheNextClickDoes)
{
    // Every card on its foundation but the Ace of hearts, on reserve pile 2.
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 0; n < 2 * kRankCount; ++n)
            if (!(suit == 2 && n == 2 * kRankCount - 1))
                Put(Arrange(), {Foundations, suit}, suit, kKing - n % kRankCount);
    Put(Arrange(), {ReserveRow, 2}, 2, kAce);

    Click({ReserveRow, 2});
    // This move completes the last foundation.
    EXPECT_EQ(Click({Foundations, 2}), ClickOutcome::Moved);
    controller.RightClick();
    // Neither the winning move nor the right click announces the win; the check happens on the
    // next left release.
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(GameWon(table()));
    // Even a release on no place triggers the announcement.
    controller.Click(BoardHit{});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, texts::kGameWon);
}

// ---- Commands ----

TEST_F(Play, RestartDealsTheSameGameAgain)
{
    const std::vector<int> opening = Visible();
    Click(kInner0);
    Click(kStorage);
    // The move and stock click make the game modified and undo available; Restart must reset both.
    ClickStock();
    controller.Restart();
    EXPECT_EQ(table().dealNumber, 1);
    EXPECT_EQ(Visible(), opening);
    EXPECT_FALSE(table().gameModified);
    EXPECT_FALSE(controller.UndoAvailable());
}

// New game, Restart, Load and Undo: the pick's frame is painted over in
// green by the repaint, then nothing is picked; undo leaves the blink alone.
TEST_F(Play, CommandsDropThePickAsTheyRepaint)
{
    struct Case {
        const char* name;
        void (*run)(PlayController&);
        Events events;
        bool clearsBlinkTarget;
        bool keepsModified;
    };
    // New game, restart and load all deal, clear undo and replace the board with inner pile 3's
    // frame erased. Undo only repaints with that erasure and then reports undo unavailable. Undo
    // also keeps the blink target and the modified flag.
    const Case cases[] = {
        {"new game", [](PlayController& c) { c.NewGame(0); }, {"deal", "undo:0", "replaced 0,3 green"}, true, false},
        {"restart", [](PlayController& c) { c.Restart(); }, {"deal", "undo:0", "replaced 0,3 green"}, true, false},
        {"load",
         [](PlayController& c) { c.Load([](Table& t) { t.dealNumber = 354; }); },
         {"deal", "undo:0", "replaced 0,3 green"},
         true,
         false},
        {"undo", [](PlayController& c) { c.Undo(); }, {"paint 0,3 green", "undo:0"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts deal 1, because the previous command changed the table.
        controller.NewGame(1);
        Click(kInner0);
        Click(kOuter1);  // refused: outer pile 1 blinks
        ClickStock();    // makes undo available
        // Inner pile 3 is picked, so every command has a pick to drop ("0,3").
        Click(kInner3);
        ASSERT_EQ(play().blinkTarget, kOuter1);
        view.events.clear();
        c.run(controller);
        EXPECT_EQ(view.events, c.events);
        EXPECT_TRUE(play().selection.IsNone());
        EXPECT_EQ(play().highlightKind, hkErase);
        EXPECT_EQ(play().blinkTarget.IsNone(), c.clearsBlinkTarget);
        // Even after Undo nothing remains to undo, since only one step is kept.
        EXPECT_FALSE(controller.UndoAvailable());
        EXPECT_FALSE(view.undoAvailable);
        EXPECT_EQ(table().gameModified, c.keepsModified);
    }
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(Play, UndoTakesBackTheLastMoveOnce)
{
    // With nothing recorded, Undo changes nothing: the counter of inner pile 0 stays 10.
    controller.Undo();  // nothing to undo yet
    EXPECT_EQ(table().pileCounts[4], 10);

    Click(kInner0);
    Click(kStorage);
    // This refused move records no snapshot, so the single undo still targets the move to storage.
    Click(kInner3);  // Ace of spades: the storage pile refuses it (it holds an Ace)
    Click(kStorage);
    EXPECT_TRUE(controller.UndoAvailable());
    controller.Undo();
    EXPECT_EQ(table().TopImageIndex(kInner0), 0);
    EXPECT_FALSE(table().HasCards(kStorage));
    EXPECT_EQ(table().pileCounts[4], 10);
    // Undo restores the cards but leaves the game marked as modified.
    EXPECT_TRUE(table().gameModified);
    EXPECT_FALSE(controller.UndoAvailable());
    view.events.clear();
    controller.Undo();
    EXPECT_FALSE(table().HasCards(kStorage));
    // The controller keeps a single undo step. A second Undo finds nothing and emits no event at
    // all.
    EXPECT_TRUE(view.events.empty()) << "a second undo does nothing at all";
}

TEST_F(Play, AFailedLoadOrSaveEndsTheCommandThere)
{
    ClickStock();
    Click(kInner0);
    view.events.clear();
    const std::vector<int> before = Visible();

    // The generic parameter lets the same throwing callback serve Load, which passes a Table&, and
    // Save, which passes a const Table&.
    const auto fail = [](auto&&) { throw std::runtime_error("Stream read error"); };
    EXPECT_THROW(controller.Load(fail), std::runtime_error);
    EXPECT_THROW(controller.Save(fail), std::runtime_error);
    // The exceptions leave the table, deal number, modified flag, undo, pick and view untouched.
    EXPECT_EQ(Visible(), before);
    EXPECT_EQ(table().dealNumber, 1);
    EXPECT_TRUE(table().gameModified);
    EXPECT_TRUE(controller.UndoAvailable());
    EXPECT_EQ(play().selection, kInner0);
    EXPECT_TRUE(view.events.empty());

    // A save that works: the game counts as unchanged, undo stays, nothing is drawn.
    int32_t written = 0;
    // The save callback receives the current table, here still deal 1.
    controller.Save([&](const Table& t) { written = t.dealNumber; });
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(table().gameModified);
    EXPECT_TRUE(controller.UndoAvailable());
    EXPECT_TRUE(view.events.empty());
}

}  // namespace
}  // namespace zyurven
