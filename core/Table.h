// The whole state of one game and the primitive operations on its piles.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Cardunit.h"
#include "Pile.h"
#include "UndoSnapshot.h"

namespace zyurven {

class CoreNotifications;

// Entries of Table::pileCounts: [0..3] outer piles 0..3, [4..7] inner piles 0..3.
// Picture number of an empty place in the card image set.
inline constexpr int32_t kEmptyPlaceImage = 52;

constexpr int OuterCountIndex(int pile)
{
    return pile;
}
constexpr int InnerCountIndex(int pile)
{
    return 4 + pile;
}

class Table {
public:
    // Every slot and counter starts at zero; the shoe and the snapshot's copy
    // of it are filled in deck order.
    explicit Table(CoreNotifications& owner);

    PileGrid piles{};
    // Kept by counting as cards move, never by counting slots.
    PileCounts pileCounts{};
    Shoe shoe;
    // How many reserve piles a stock click deals to: 5 at the deal.
    int32_t passesLeft = 0;
    int32_t dealNumber = 0;
    bool gameModified = false;
    UndoSnapshot undo;

    CoreNotifications& Owner() const { return *owner_; }

    Pile& PileAt(PileRef ref) { return piles[ref.group][ref.index]; }
    const Pile& PileAt(PileRef ref) const { return piles[ref.group][ref.index]; }

    // Picture number of the top card, 52 for an empty pile.
    int32_t TopImageIndex(PileRef ref) const;
    bool HasCards(PileRef ref) const;
    // A copy of the top card; unless `keep`, the card leaves the pile.
    Card TakeTop(PileRef ref, bool keep);
    void PushCard(PileRef ref, const Card& card);
    void DealFromShoe(PileRef ref);
    // Moves the top card without any rule test; the counters are not touched.
    void MoveTop(PileRef from, PileRef to);
    // Shuffles for the deal number (0: a random one) and lays out the deal.
    void NewGame(int32_t number);

    // Records the table for undo; the game counts as modified from now on.
    void TakeSnapshot();
    // Puts the recorded table back; the snapshot itself is kept.
    void RestoreSnapshot();

private:
    CoreNotifications* owner_;
};

}  // namespace zyurven
