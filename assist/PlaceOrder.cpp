// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceOrder.h"

#include <algorithm>
#include <cstdlib>

namespace zyurven {

namespace {

Place PlaceOfHit(BoardHit hit)
{
    // The stock has its fixed place; a pile's place is looked up in the layout.
    return hit.kind == BoardHit::Stock ? kStockPlace : *PlaceOf(hit.pile);
}

// The place nearest across to `left` among those whose pictures start at
// `top`; the first in the order (the left one) of two as near.
int NearestInRow(int top, int left)
{
    // Every place is scanned. The strict < keeps the earlier index on a tie, and since each row is
    // ordered from the left, that is the left one.
    int best = -1;
    for (int i = 0; i < kBoardPlaces; ++i) {
        const Place place = PlaceAt(i);
        if (place.top != top)
            continue;
        if (best < 0 || std::abs(place.left - left) < std::abs(PlaceAt(best).left - left))
            best = i;
    }
    return best;
}

}  // namespace

const std::array<BoardHit, kBoardPlaces>& PlacesInBoardOrder()
{
    // Built once: the stock at index 0, then the placed piles in kPlacedPiles order, then stably
    // sorted by top and then left. Places at the same top and left keep that listing order.
    static const std::array<BoardHit, kBoardPlaces> order = [] {
        std::array<BoardHit, kBoardPlaces> places{};
        places[0] = BoardHit::OnStock();
        for (std::size_t i = 0; i < kPlacedPiles.size(); ++i)
            places[i + 1] = BoardHit::OnPile(kPlacedPiles[i]);
        std::stable_sort(places.begin(), places.end(), [](BoardHit a, BoardHit b) {
            const Place pa = PlaceOfHit(a);
            const Place pb = PlaceOfHit(b);
            return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
        });
        return places;
    }();
    return order;
}

Place PlaceAt(int index)
{
    return PlaceOfHit(PlacesInBoardOrder()[static_cast<std::size_t>(index)]);
}

int StepFocus(int index, FocusStep step)
{
    const Place from = PlaceAt(index);
    switch (step) {
    case FocusStep::Left:
        // Adding kBoardPlaces before subtracting keeps the remainder non-negative, so from index 0
        // the step goes to kBoardPlaces-1, the last place.
        return (index + kBoardPlaces - 1) % kBoardPlaces;
    case FocusStep::Right:
        return (index + 1) % kBoardPlaces;
    case FocusStep::Up:
        // Walking back to the first index in a different row finds the last place of the row
        // above, because the order is sorted by top. The nearest place across in that row is then
        // chosen.
        for (int i = index - 1; i >= 0; --i)
            if (PlaceAt(i).top != from.top)
                return NearestInRow(PlaceAt(i).top, from.left);
        break;
    case FocusStep::Down:
        for (int i = index + 1; i < kBoardPlaces; ++i)
            if (PlaceAt(i).top != from.top)
                return NearestInRow(PlaceAt(i).top, from.left);
        break;
    }
    // With no row above or below, the focus stays where it is.
    return index;
}

}  // namespace zyurven
