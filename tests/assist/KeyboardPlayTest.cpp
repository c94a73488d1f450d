// Keyboard play in the assist mode: the arrow keys' order of the places,
// Space and Enter clicking the framed place as the mouse does, the focus
// frame drawn and erased cleanly, and the places as accessible objects.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <array>
#include <memory>

#include "assist/Assist.h"
#include "assist/KeyboardPlay.h"
#include "assist/PlaceNames.h"
#include "assist/PlaceOrder.h"
#include "board/MainUnit.h"
#include "core/LegalActions.h"
#include "persist/SavedGame.h"

namespace zyurven {
namespace {

constexpr BoardHit kStock = BoardHit::OnStock();
constexpr BoardHit On(int group, int index)
{
    return BoardHit::OnPile({group, index});
}

int IndexOf(BoardHit place)
{
    const auto& order = PlacesInBoardOrder();
    for (int i = 0; i < kBoardPlaces; ++i) {
        const BoardHit at = order[static_cast<std::size_t>(i)];
        if (at.kind == place.kind && at.pile == place.pile)
            return i;
    }
    return -1;
}

TEST(PlaceOrder, RowByRowFromTheTopLeft)
{
    const std::array<BoardHit, kBoardPlaces> expected = {
        kStock,
        On(ReserveRow, 0),
        On(ReserveRow, 1),
        On(ReserveRow, 2),
        On(ReserveRow, 3),
        On(ReserveRow, 4),
        On(StoragePile, 0),
        On(OuterPiles, 0),
        On(Foundations, 0),
        On(Foundations, 1),
        On(InnerPiles, 0),
        On(OuterPiles, 3),
        On(InnerPiles, 3),
        On(InnerPiles, 1),
        On(OuterPiles, 1),
        On(InnerPiles, 2),
        On(Foundations, 3),
        On(Foundations, 2),
        On(OuterPiles, 2),
    };
    for (int i = 0; i < kBoardPlaces; ++i)
        EXPECT_EQ(IndexOf(expected[static_cast<std::size_t>(i)]), i)
            << PlaceTitle(expected[static_cast<std::size_t>(i)]);
}

TEST(PlaceOrder, ArrowKeysLeadToTheNextOrNearestPlace)
{
    const struct {
        BoardHit from;
        FocusStep step;
        BoardHit to;
    } cases[] = {
        // Along the order, across row ends and round the board.
        {kStock, FocusStep::Right, On(ReserveRow, 0)},
        {On(ReserveRow, 4), FocusStep::Right, On(StoragePile, 0)},
        {On(StoragePile, 0), FocusStep::Left, On(ReserveRow, 4)},
        {kStock, FocusStep::Left, On(OuterPiles, 2)},
        {On(OuterPiles, 2), FocusStep::Right, kStock},
        // To the row below or above, the nearest place across.
        {kStock, FocusStep::Down, On(StoragePile, 0)},
        {On(ReserveRow, 0), FocusStep::Down, On(StoragePile, 0)},
        {On(ReserveRow, 2), FocusStep::Down, On(OuterPiles, 0)},
        {On(ReserveRow, 4), FocusStep::Down, On(OuterPiles, 0)},
        {On(OuterPiles, 0), FocusStep::Up, On(ReserveRow, 2)},
        {On(StoragePile, 0), FocusStep::Up, kStock},
        {On(OuterPiles, 1), FocusStep::Up, On(InnerPiles, 0)},
        {On(OuterPiles, 1), FocusStep::Down, On(InnerPiles, 2)},
        {On(Foundations, 1), FocusStep::Down, On(InnerPiles, 0)},
        {On(Foundations, 2), FocusStep::Up, On(InnerPiles, 2)},
        // Two as near: the left one.
        {On(OuterPiles, 0), FocusStep::Down, On(Foundations, 0)},
        {On(InnerPiles, 0), FocusStep::Down, On(InnerPiles, 3)},
        {On(InnerPiles, 2), FocusStep::Down, On(Foundations, 3)},
        // The top and bottom rows keep the focus.
        {kStock, FocusStep::Up, kStock},
        {On(ReserveRow, 3), FocusStep::Up, On(ReserveRow, 3)},
        {On(OuterPiles, 2), FocusStep::Down, On(OuterPiles, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepFocus(IndexOf(c.from), c.step), IndexOf(c.to))
            << PlaceTitle(c.from) << " " << static_cast<int>(c.step) << " -> " << PlaceTitle(c.to);
}

using SavedBytes = std::array<uint8_t, kSavedGameSize>;

SavedBytes Saved(const Table& table)
{
    SavedBytes bytes{};
    EncodeSavedGame(table, bytes);
    return bytes;
}

bool IsFocusColour(QRgb pixel)
{
    return (pixel | 0xff000000u) == kFocusColour;
}

int FocusPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsFocusColour(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The frame is two pixels wide all round a 80 x 105 rectangle.
constexpr int kFramePixels = 2 * 80 * 2 + 2 * (105 - 4) * 2;

class KeyboardPlayWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        plain = std::make_unique<TfrmMain>();
        window = std::make_unique<TfrmMain>();
        AttachAssist(*window);
        plain->StartNewGame(22);
        window->StartNewGame(22);
    }
    void TearDown() override
    {
        window.reset();
        plain.reset();
    }

    void Key(Qt::Key key, TfrmMain* target = nullptr) const
    {
        QTest::keyClick((target ? target : window.get())->board, key);
    }
    // The place the focus frame surrounds (a pixel of its left band), or -1.
    int Framed() const
    {
        int framed = -1;
        for (int i = 0; i < kBoardPlaces; ++i) {
            const Place place = PlaceAt(i);
            if (IsFocusColour(window->board->Image().pixel(place.left - 5, place.top + kPlaceHeight / 2))) {
                EXPECT_EQ(framed, -1) << "two frames";
                framed = i;
            }
        }
        return framed;
    }
    // Shows the frame if needed and moves it with the Right key to `place`.
    void FocusOn(BoardHit place) const
    {
        if (Framed() < 0)
            Key(Qt::Key_Right);
        for (int guard = 0; Framed() != IndexOf(place) && guard < kBoardPlaces; ++guard)
            Key(Qt::Key_Right);
        ASSERT_EQ(Framed(), IndexOf(place));
    }
    void ClickPlain(BoardHit place) const
    {
        const Place at = PlaceAt(IndexOf(place));
        plain->FormMouseUp(Qt::LeftButton, at.left + kPlaceWidth / 2, at.top + kPlaceHeight / 2);
    }
    QString AccessibleName(BoardHit place) const
    {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->board);
        QAccessibleInterface* child = board ? board->child(IndexOf(place)) : nullptr;
        return child ? child->text(QAccessible::Name) : QString();
    }

    std::unique_ptr<TfrmMain> plain;
    std::unique_ptr<TfrmMain> window;
};

// Space picks the framed pile and Enter moves the card there, exactly as the
// same clicks of the mouse on the described game do; Space on the stock
// deals from it; each goes into the undo log.
TEST_F(KeyboardPlayWindow, SpaceAndEnterClickTheFramedPlace)
{
    LegalActionList legal;
    ListLegalActions(window->GameTable(), legal);
    const LegalAction* move = nullptr;
    for (int i = 0; i < legal.count && !move; ++i)
        if (!legal.actions[static_cast<std::size_t>(i)].stock)
            move = &legal.actions[static_cast<std::size_t>(i)];
    ASSERT_NE(move, nullptr);
    const BoardHit source = BoardHit::OnPile(move->source);
    const BoardHit target = BoardHit::OnPile(move->target);
    const SavedBytes atDeal = Saved(window->GameTable());

    FocusOn(source);
    Key(Qt::Key_Space);
    ClickPlain(source);
    EXPECT_EQ(window->Controller().play().selection, move->source);
    FocusOn(target);
    Key(Qt::Key_Return);
    ClickPlain(target);
    EXPECT_EQ(Saved(window->GameTable()), Saved(plain->GameTable()));
    EXPECT_NE(Saved(window->GameTable()), atDeal);

    FocusOn(kStock);
    Key(Qt::Key_Enter);
    ClickPlain(kStock);
    EXPECT_EQ(Saved(window->GameTable()), Saved(plain->GameTable()));
    EXPECT_EQ(window->GameTable().shoe.Count(), plain->GameTable().shoe.Count());

    window->MainMenu1.mnuUndo->trigger();
    window->MainMenu1.mnuUndo->trigger();
    EXPECT_EQ(Saved(window->GameTable()), atDeal);
}

// Without the assist mode the keys change nothing: not the board's pixels,
// not the game. With it, Space and Enter do nothing before the first arrow
// key, which shows the frame on the stock; the frame moves without leaving a
// pixel behind and survives a new deal.
TEST_F(KeyboardPlayWindow, TheFrameShowsOnlyWithTheAssistModeAfterAnArrowKey)
{
    const QImage plainBefore = plain->board->Image().copy();
    const SavedBytes plainGame = Saved(plain->GameTable());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_Left})
        Key(key, plain.get());
    EXPECT_EQ(plain->board->Image(), plainBefore);
    EXPECT_EQ(Saved(plain->GameTable()), plainGame);

    const QImage before = window->board->Image().copy();
    const SavedBytes game = Saved(window->GameTable());
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    EXPECT_EQ(window->board->Image(), before);
    EXPECT_EQ(Saved(window->GameTable()), game);

    Key(Qt::Key_Down);
    EXPECT_EQ(Framed(), IndexOf(kStock));
    EXPECT_EQ(FocusPixels(window->board->Image()), kFramePixels);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
        Key(key);
        EXPECT_EQ(FocusPixels(window->board->Image()), kFramePixels);
    }
    EXPECT_EQ(Framed(), IndexOf(On(OuterPiles, 0)));
    // Back where it started, the board is as it was: the frame took nothing
    // with it.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left})
        Key(key);
    ASSERT_EQ(Framed(), IndexOf(kStock));
    QImage withoutFrame = window->board->Image().copy();
    for (int y = 0; y < withoutFrame.height(); ++y)
        for (int x = 0; x < withoutFrame.width(); ++x)
            if (IsFocusColour(withoutFrame.pixel(x, y)))
                withoutFrame.setPixel(x, y, before.pixel(x, y));
    EXPECT_EQ(withoutFrame, before);

    window->StartNewGame(23);
    EXPECT_EQ(Framed(), IndexOf(kStock));
    EXPECT_EQ(FocusPixels(window->board->Image()), kFramePixels);

    // Whole around every place, the board's edges too.
    for (int i = 1; i < kBoardPlaces; ++i) {
        Key(Qt::Key_Right);
        EXPECT_EQ(Framed(), i);
        EXPECT_EQ(FocusPixels(window->board->Image()), kFramePixels) << i;
    }
}

// The board's accessible object lists the places by name, in the board's
// order, and the names follow the game; the status line reads as its text.
TEST_F(KeyboardPlayWindow, ThePlacesAreAccessibleByName)
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->board);
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->childCount(), kBoardPlaces);
    for (int i = 0; i < kBoardPlaces; ++i) {
        QAccessibleInterface* child = board->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), QAccessible::Button);
        EXPECT_EQ(child->parent(), board);
        EXPECT_EQ(board->indexOfChild(child), i);
        EXPECT_EQ(child->text(QAccessible::Name).toStdString(),
                  PlaceDescription(window->GameTable(), PlacesInBoardOrder()[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(AccessibleName(kStock).startsWith(QString::fromUtf8("колода: ")));
    EXPECT_TRUE(AccessibleName(On(Foundations, 0)) == QString::fromUtf8("дом 1: пусто"));

    // The described window's board has no places of its own.
    QAccessibleInterface* plainBoard = QAccessible::queryAccessibleInterface(plain->board);
    ASSERT_NE(plainBoard, nullptr);
    EXPECT_LT(plainBoard->childCount(), kBoardPlaces);

    // A stock click changes the stock's name and the reserve row's.
    const QString stockBefore = AccessibleName(kStock);
    const QString reserveBefore = AccessibleName(On(ReserveRow, 0));
    FocusOn(kStock);
    Key(Qt::Key_Space);
    EXPECT_NE(AccessibleName(kStock), stockBefore);
    EXPECT_NE(AccessibleName(On(ReserveRow, 0)), reserveBefore);

    // Pressed through its action, a place is clicked too.
    const SavedBytes beforePress = Saved(window->GameTable());
    QAccessibleInterface* stock = board->child(IndexOf(kStock));
    ASSERT_NE(stock->actionInterface(), nullptr);
    stock->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(Saved(window->GameTable()), beforePress);

    auto* status = window->findChild<QLabel*>("assistStatus");
    ASSERT_NE(status, nullptr);
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), status->text());
}

}  // namespace
}  // namespace zyurven
