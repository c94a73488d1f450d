// SPDX-License-Identifier: GPL-3.0-or-later
#include "PileLayout.h"

namespace zyurven {

namespace {

// Column(2) = 91 + 162 = 253 is the cross's middle column; Column(4) = 415 ends at 486, inside the
// 692-wide board.
constexpr int kColumn0 = 91;  // reserve pile 0, left arm of the cross
constexpr int kColumnStep = 81;
constexpr int kRowStep = 53;
constexpr int kCrossTop = 116;  // outer pile 0, level with the storage pile

constexpr int Column(int n)
{
    return kColumn0 + kColumnStep * n;
}
// CrossRow(3) = 275 is the cross's middle row; CrossRow(6) = 434 ends at 530, within 546. Places
// that share a column sit two rows, 106 pixels, apart.
constexpr int CrossRow(int n)
{
    return kCrossTop + kRowStep * n;
}

}  // namespace

std::optional<Place> PlaceOf(PileRef pile)
{
    // Piles not in play have no place.
    if (!InPlay(pile))
        return std::nullopt;
    const int i = pile.index;
    switch (pile.group) {
    case ReserveRow:
        // Reserve pile i takes column i at y 10, level with the stock.
        return Place{Column(i), 10};
    case StoragePile:
        return Place{10, kCrossTop};
    case InnerPiles: {
        // One step out from the empty centre (Column(2), CrossRow(3)): above, right, below, left.
        constexpr Place inner[kPileKinds[InnerPiles].inPlay] = {
            {Column(2), CrossRow(2)}, {Column(3), CrossRow(3)}, {Column(2), CrossRow(4)}, {Column(1), CrossRow(3)}};
        return inner[i];
    }
    case OuterPiles: {
        constexpr Place outer[kPileKinds[OuterPiles].inPlay] = {
            {Column(2), CrossRow(0)}, {Column(4), CrossRow(3)}, {Column(2), CrossRow(6)}, {Column(0), CrossRow(3)}};
        return outer[i];
    }
    case Foundations: {
        // The diagonal corners between the arms.
        constexpr Place corner[kPileKinds[Foundations].inPlay] = {
            {Column(1), CrossRow(1)}, {Column(3), CrossRow(1)}, {Column(3), CrossRow(5)}, {Column(1), CrossRow(5)}};
        return corner[i];
    }
    default:
        break;
    }
    return std::nullopt;
}

BoardHit HitTest(int x, int y)
{
    if (PlaceHit(kStockPlace, x, y))
        return {BoardHit::Stock, PileRef::None()};
    for (const PileRef pile : kPlacedPiles)
        if (PlaceHit(*PlaceOf(pile), x, y))
            return {BoardHit::Pile, pile};
    // No place was hit: a default BoardHit, whose kind is Nothing.
    return {};
}

}  // namespace zyurven
