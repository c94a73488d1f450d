// SPDX-License-Identifier: GPL-3.0-or-later
// The plan of a stock click against the click itself, on tables of random
// play: mid-pass, with the shoe running short of a row, at each gathering,
// after the last pass, and with passes a loaded file may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/LegalActions.h"
#include "core/Rules.h"
#include "core/Texts.h"
#include "support/RecordingOwner.h"

namespace zyurven {
namespace {

using testing::RecordingOwner;

// The top `count` cards of the shoe, top first.
std::vector<Card> ShoeTop(const Shoe& shoe, int count)
{
    std::vector<Card> cards;
    for (int slot = kSlotCount - 1; slot >= 0 && static_cast<int>(cards.size()) < count; --slot)
        if (shoe.slots[static_cast<std::size_t>(slot)].present)
            cards.push_back(shoe.slots[static_cast<std::size_t>(slot)]);
    return cards;
}

// Clicks the stock and checks every effect against the plan made before.
void ExpectClickAsPlanned(Table& table, RecordingOwner& owner)
{
    const Table before = table;
    const StockPlan plan = PlanStockClick(table);
    EXPECT_EQ(plan.gathers, !table.shoe.HasCards());
    EXPECT_EQ(StockCanDeal(table), plan.Deals());
    Table gathered = before;
    if (plan.gathers)
        GatherReserve(gathered);
    const std::vector<Card> dealt = ShoeTop(gathered.shoe, plan.dealtPiles);
    owner.events.clear();
    owner.messages.clear();

    ClickStock(table, owner);

    EXPECT_EQ(table.passesLeft, plan.passesLeft);
    ASSERT_EQ(static_cast<int>(dealt.size()), plan.dealtPiles) << "the shoe holds a card for each pile dealt to";
    for (int p = 0; p < kPilesPerGroup; ++p) {
        const PileRef pile{ReserveRow, p};
        const int kept = plan.gathers ? 0 : before.PileAt(pile).Count();
        EXPECT_EQ(table.PileAt(pile).Count(), kept + (p < plan.dealtPiles ? 1 : 0)) << "reserve pile " << p;
        if (p < plan.dealtPiles) {
            EXPECT_EQ(table.TopImageIndex(pile), FaceIndex(dealt[static_cast<std::size_t>(p)])) << "reserve pile " << p;
        }
    }
    EXPECT_EQ(table.shoe.Count(), gathered.shoe.Count() - plan.dealtPiles);
    for (int group : {InnerPiles, Foundations, OuterPiles, StoragePile, SpareGroup})
        EXPECT_EQ(table.piles[static_cast<std::size_t>(group)], before.piles[static_cast<std::size_t>(group)]);

    std::vector<std::string> events{"undo:1"};
    if (!plan.announcesEnd || plan.gathers)
        events.insert(events.end(), {"drop", "paint"});
    if (plan.announcesEnd)
        events.emplace_back("message");
    EXPECT_EQ(owner.events, events);
    if (plan.announcesEnd) {
        ASSERT_EQ(owner.messages.size(), 1u);
        EXPECT_EQ(owner.messages[0].text, texts::kPassesExhausted);
    }
}

TEST(PlanStockClick, PredictsWhatTheClickDoesOnRandomTables)
{
    std::mt19937 random(18);
    int gatherings = 0, ends = 0, shortRows = 0, belowZero = 0;
    for (int32_t deal : {1, 2, 22, 354, 4711, 1000000}) {
        SCOPED_TRACE(deal);
        RecordingOwner owner;
        Table table(owner);
        table.NewGame(deal);
        for (int step = 0; step < 400 && !::testing::Test::HasFailure(); ++step) {
            LegalActionList list;
            ListLegalActions(table, list);
            const int moves = list.count - (StockCanDeal(table) ? 1 : 0);
            if (moves > 0 && random() % 3 == 0) {
                const LegalAction& move = list.actions[random() % static_cast<unsigned>(moves)];
                ApplyMove(table, move.source, move.target);
                continue;
            }
            // Now and then other passes: with cards in the shoe, as a loaded
            // file may hold them (no reserve pile at or past passesLeft holds
            // cards); with the shoe empty, any from -3 to 5, also where play
            // never leaves them (a full reserve row and no pass left).
            if (random() % (table.shoe.HasCards() ? 40 : 3) == 0) {
                int32_t lowest = -3;
                if (table.shoe.HasCards()) {
                    lowest = 0;
                    for (int p = 0; p < kPilesPerGroup; ++p)
                        if (table.HasCards({ReserveRow, p}))
                            lowest = p + 1;
                }
                table.passesLeft = lowest + static_cast<int32_t>(random() % static_cast<unsigned>(6 - lowest));
            }
            const StockPlan plan = PlanStockClick(table);
            gatherings += plan.gathers ? 1 : 0;
            ends += plan.announcesEnd ? 1 : 0;
            shortRows += plan.Deals() && plan.dealtPiles < RowLength(plan.passesLeft) ? 1 : 0;
            belowZero += plan.passesLeft < 0 ? 1 : 0;
            ExpectClickAsPlanned(table, owner);
        }
    }
    EXPECT_GT(gatherings, 10);
    EXPECT_GT(ends, 10);
    EXPECT_GT(shortRows, 3);
    EXPECT_GT(belowZero, 3);
}

// What a caller that counts cards may leave out (the solver's model does):
// the shoe's cards beyond a row's worth, and the reserve row's cards while the
// shoe holds some.
TEST(PlanStockClick, ReadsNoMoreThanARowOfTheShoeAndTheReserveOnlyWhenItIsEmpty)
{
    constexpr int kRow = kPileKinds[ReserveRow].inPlay;
    for (int32_t passesLeft = -3; passesLeft <= kDeal.passes + 2; ++passesLeft) {
        for (int shoeCards = 0; shoeCards <= kSlotCount; ++shoeCards) {
            for (int reserveCards = 0; reserveCards <= kSlotCount - shoeCards; ++reserveCards) {
                const StockPlan full = PlanStockClick(shoeCards, reserveCards, passesLeft);
                const StockPlan read = PlanStockClick(std::min(shoeCards, kRow), shoeCards == 0 ? reserveCards : 0,
                                                      passesLeft);
                ASSERT_TRUE(full.gathers == read.gathers && full.passesLeft == read.passesLeft &&
                            full.announcesEnd == read.announcesEnd && full.dealtPiles == read.dealtPiles)
                    << shoeCards << " in the shoe, " << reserveCards << " on the reserve row, " << passesLeft
                    << " passes left";
            }
        }
    }
}

}  // namespace
}  // namespace zyurven
