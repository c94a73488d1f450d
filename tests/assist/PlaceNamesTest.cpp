// What a screen reader hears of each place: the place, its top card and how
// many cards it holds, in Russian with the right plural.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "assist/PlaceNames.h"
#include "core/Notifications.h"
#include "core/PileKinds.h"

namespace zyurven {
namespace {

class Quiet final : public CoreNotifications {
public:
    void ShowGameMessage(std::string_view, std::optional<std::string_view>, MessageIcon) override {}
    void SetUndoAvailable(bool) override {}
    void DealChanged() override {}
};

// Lays `count` cards on the pile, the top one `top`.
void Lay(Table& table, PileRef pile, int count, Card top)
{
    for (int i = 0; i < count; ++i) {
        Card& slot = table.PileAt(pile).slots[static_cast<std::size_t>(i)];
        slot = i + 1 == count ? top : Card{0, 0};
        slot.present = 1;
    }
}

Card Of(int suit, int rank)
{
    return Card{suit, rank};
}

TEST(PlaceNames, NamesEachPlaceWithItsTopCardAndCount)
{
    Quiet quiet;
    Table table(quiet);
    table.NewGame(22);
    for (const PileRef pile : kPilesInPlay)
        table.PileAt(pile) = Pile{};
    // Suits: 0 clubs, 1 diamonds, 2 hearts, 3 spades; ranks from the ace.
    Lay(table, {OuterPiles, 1}, 7, Of(3, 11));
    Lay(table, {StoragePile, 0}, 1, Of(2, 0));
    Lay(table, {ReserveRow, 4}, 3, Of(1, 9));
    Lay(table, {InnerPiles, 0}, 21, Of(0, 12));
    Lay(table, {Foundations, 2}, 12, Of(2, 3));
    Lay(table, {ReserveRow, 0}, 2, Of(0, 10));
    const struct {
        BoardHit place;
        const char* name;
    } cases[] = {
        {BoardHit::OnPile({OuterPiles, 1}), "внешняя стопка 2: дама пик, 7 карт"},
        {BoardHit::OnPile({StoragePile, 0}), "склад: туз червей, 1 карта"},
        {BoardHit::OnPile({ReserveRow, 4}), "резервная стопка 5: десятка бубен, 3 карты"},
        {BoardHit::OnPile({ReserveRow, 0}), "резервная стопка 1: валет треф, 2 карты"},
        {BoardHit::OnPile({InnerPiles, 0}), "внутренняя стопка 1: король треф, 21 карта"},
        {BoardHit::OnPile({Foundations, 2}), "дом 3: четвёрка червей, 12 карт"},
        {BoardHit::OnPile({Foundations, 0}), "дом 1: пусто"},
        {BoardHit::OnPile({OuterPiles, 3}), "внешняя стопка 4: пусто"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceDescription(table, c.place), c.name) << c.name;
}

// The stock's cards lie face down: it tells only how many there are.
TEST(PlaceNames, TheStockTellsOnlyItsCount)
{
    Quiet quiet;
    Table table(quiet);
    table.NewGame(22);
    ASSERT_EQ(table.shoe.Count(), 60);
    const std::string name = PlaceDescription(table, BoardHit::OnStock());
    EXPECT_EQ(name, "колода: 60 карт");
    while (table.shoe.HasCards())
        table.shoe.Draw(quiet);
    EXPECT_EQ(PlaceDescription(table, BoardHit::OnStock()), "колода: пусто");
}

// Every rank and suit has its word; a card read from a hostile file with
// numbers out of range is named as unknown, never read past the tables.
TEST(PlaceNames, CardNames)
{
    EXPECT_EQ(CardName(Of(3, 0)), "туз пик");
    EXPECT_EQ(CardName(Of(1, 1)), "двойка бубен");
    EXPECT_EQ(CardName(Of(2, 7)), "восьмёрка червей");
    EXPECT_EQ(CardName(Of(0, 12)), "король треф");
    EXPECT_EQ(CardName(Of(4, 0)), "неизвестная карта");
    EXPECT_EQ(CardName(Of(0, 13)), "неизвестная карта");
    EXPECT_EQ(CardName(Of(-1, 2)), "неизвестная карта");
}

}  // namespace
}  // namespace zyurven
