// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "board/PileLayout.h"

namespace zyurven {
namespace {

// One expected pile position, in board pixels.
struct PlaceCase {
    PileRef pile;
    int left;
    int top;
};

// The table of places, written out as pixels.
constexpr PlaceCase kPlaces[] = {
    {{ReserveRow, 0}, 91, 10},    {{ReserveRow, 1}, 172, 10},   {{ReserveRow, 2}, 253, 10},
    {{ReserveRow, 3}, 334, 10},   {{ReserveRow, 4}, 415, 10},   {{StoragePile, 0}, 10, 116},
    {{OuterPiles, 0}, 253, 116},  {{Foundations, 0}, 172, 169}, {{Foundations, 1}, 334, 169},
    {{InnerPiles, 0}, 253, 222},  {{OuterPiles, 3}, 91, 275},   {{InnerPiles, 3}, 172, 275},
    {{InnerPiles, 1}, 334, 275},  {{OuterPiles, 1}, 415, 275},  {{InnerPiles, 2}, 253, 328},
    {{Foundations, 3}, 172, 381}, {{Foundations, 2}, 334, 381}, {{OuterPiles, 2}, 253, 434},
};

// Each pile in the table must be placed at exactly its listed left and top.
TEST(PileLayout, EveryPileHasItsPlace)
{
    for (const PlaceCase& c : kPlaces) {
        const std::optional<Place> place = PlaceOf(c.pile);
        ASSERT_TRUE(place) << c.pile.group << "," << c.pile.index;
        EXPECT_EQ(*place, (Place{c.left, c.top})) << c.pile.group << "," << c.pile.index;
    }
    // The stock is not a pile and has a fixed place of its own.
    EXPECT_EQ(kStockPlace, (Place{10, 10}));
}

// No place for the none value, the spare group, an index past a group's pile count (storage has
// one pile only), or an out-of-range group or index.
TEST(PileLayout, PilesOffTheBoardHaveNoPlace)
{
    for (const PileRef pile :
         {PileRef::None(), PileRef{SpareGroup, 0}, PileRef{InnerPiles, 4}, PileRef{OuterPiles, 4},
          PileRef{Foundations, 4}, PileRef{StoragePile, 1}, PileRef{StoragePile, 4}, PileRef{6, 0}, PileRef{0, 5}})
        EXPECT_FALSE(PlaceOf(pile)) << pile.group << "," << pile.index;
}

TEST(PileLayout, PlacesKeepATenPixelStripBetweenThem)
{
    std::vector<Place> places{kStockPlace};
    for (const PileRef pile : kPlacedPiles)
        places.push_back(*PlaceOf(pile));
    // 19 places: the stock plus the 18 placed piles.
    ASSERT_EQ(places.size(), 19u);
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const Place a = places[i];
            const Place b = places[j];
            // Of the two one-sided gaps, only the side that actually separates the places is
            // non-negative; the larger of the two is therefore the real horizontal gap. For
            // reserve 0 and reserve 1 (lefts 91 and 172) it is 81 minus kPlaceWidth.
            const int gapX = std::max(b.left - (a.left + kPlaceWidth), a.left - (b.left + kPlaceWidth));
            const int gapY = std::max(b.top - (a.top + kPlaceHeight), a.top - (b.top + kPlaceHeight));
            // Two places are far enough apart if they are at least 10 pixels apart on either axis.
            EXPECT_GE(std::max(gapX, gapY), 10) << i << " " << j;
        }
}

struct HitCase {
    int x;
    int y;
    BoardHit::Kind kind;
    PileRef pile;
};

// Traced on inner pile 0 at (253, 222): x 253 misses and 254 hits, y 222 misses and 223 hits, and
// it hits through x 323 and y 317. A place answers for left+1..left+70 and top+1..top+95; the
// stock at (10, 10) hits from (11, 11) to (80, 105).
TEST(PileLayout, HitsExcludeTheLeftColumnAndTopRow)
{
    const HitCase cases[] = {
        {253, 250, BoardHit::Nothing, PileRef::None()},  // leftmost column of inner pile 0
        {254, 223, BoardHit::Pile, {InnerPiles, 0}},
        {323, 317, BoardHit::Pile, {InnerPiles, 0}},  // rightmost column, bottom row
        {324, 250, BoardHit::Nothing, PileRef::None()},
        {290, 222, BoardHit::Nothing, PileRef::None()},  // top row
        {290, 318, BoardHit::Nothing, PileRef::None()},  // one below the bottom row
        {10, 50, BoardHit::Nothing, PileRef::None()},
        {11, 11, BoardHit::Stock, PileRef::None()},
        {80, 105, BoardHit::Stock, PileRef::None()},
        {81, 50, BoardHit::Nothing, PileRef::None()},
        {50, 106, BoardHit::Nothing, PileRef::None()},
        {50, 117, BoardHit::Pile, {StoragePile, 0}},
        {485, 370, BoardHit::Pile, {OuterPiles, 1}},
        {486, 370, BoardHit::Nothing, PileRef::None()},
        {323, 529, BoardHit::Pile, {OuterPiles, 2}},
        {323, 530, BoardHit::Nothing, PileRef::None()},
        {600, 200, BoardHit::Nothing, PileRef::None()},  // the counters
        {-5, -5, BoardHit::Nothing, PileRef::None()},
    };
    for (const HitCase& c : cases) {
        // The pile is none for stock hits and for misses alike.
        const BoardHit hit = HitTest(c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(hit.pile, c.pile) << c.x << "," << c.y;
    }
}

TEST(PileLayout, EveryInnerPointOfAPlaceHitsThatPileOnly)
{
    for (const PileRef pile : kPlacedPiles) {
        const Place p = *PlaceOf(pile);
        // The inner top-left corner, the bottom-right corner and the middle: each must hit this
        // pile and no other.
        for (const auto& [x, y] : {std::pair{p.left + 1, p.top + 1}, std::pair{p.left + 70, p.top + 95},
                                   std::pair{p.left + 35, p.top + 48}}) {
            const BoardHit hit = HitTest(x, y);
            EXPECT_EQ(hit.kind, BoardHit::Pile);
            EXPECT_EQ(hit.pile, pile);
        }
    }
}

}  // namespace
}  // namespace zyurven
