// SPDX-License-Identifier: GPL-3.0-or-later
#include "Table.h"

#include "DealShape.h"
#include "Notifications.h"
#include "Texts.h"

namespace zyurven {

Table::Table(CoreNotifications& owner) : owner_(&owner)
{
    // Copying the ordered shoe into the snapshot makes a restore before any move leave matching
    // pile and shoe data.
    shoe.FillOrdered();
    undo.shoe = shoe.slots;
}

int32_t Table::TopImageIndex(PileRef ref) const
{
    const Pile& pile = PileAt(ref);
    const int top = pile.TopSlot();
    return top < 0 ? kEmptyPlaceImage : FaceIndex(pile.slots[top]);
}

bool Table::HasCards(PileRef ref) const
{
    return PileAt(ref).TopSlot() >= 0;
}

Card Table::TakeTop(PileRef ref, bool keep)
{
    Pile& pile = PileAt(ref);
    const int top = pile.TopSlot();
    // On an empty pile, an error is shown and a copy of inner pile 0's slot 0 is returned,
    // whatever it holds; nothing is changed.
    if (top < 0) {
        owner_->ShowGameMessage(texts::kTakeFromEmptyPile, std::nullopt, MessageIcon::Error);
        return piles[InnerPiles][0].slots[0];
    }
    // The returned copy carries the cleared flag too; PushCard and DealFromShoe set it again where
    // the card lands.
    if (!keep)
        pile.slots[top].present = 0;
    return pile.slots[top];
}

void Table::PushCard(PileRef ref, const Card& card)
{
    Pile& pile = PileAt(ref);
    const int free = pile.FirstFreeSlot();
    // On a pile with no free slot, the card is not placed anywhere.
    if (free < 0)
        return;
    pile.slots[free] = card;
    pile.slots[free].present = 1;
}

void Table::DealFromShoe(PileRef ref)
{
    // An empty shoe leaves the pile unchanged without a message.
    if (!shoe.HasCards())
        return;
    Pile& pile = PileAt(ref);
    const int free = pile.FirstFreeSlot();
    if (free < 0)
        return;
    pile.slots[free] = shoe.Draw(*owner_);
    pile.slots[free].present = 1;
}

void Table::MoveTop(PileRef from, PileRef to)
{
    PushCard(to, TakeTop(from, false));
}

void Table::NewGame(int32_t number)
{
    // Any non-zero number is used as given; 0 draws a random one.
    dealNumber = number == 0 ? RandomDealNumber() : number;
    shoe.Shuffle(dealNumber);
    owner_->DealChanged();
    passesLeft = kDeal.passes;
    // Every slot of the groups from InnerPiles through ReserveRow becomes absent; the shoe was
    // refilled by the shuffle.
    for (int group = InnerPiles; group <= ReserveRow; ++group)
        for (Pile& pile : piles[group])
            for (Card& slot : pile.slots)
                slot.present = 0;
    // Each inner pile receives all its cards before the next inner pile gets any.
    for (int p = 0; p < kArms; ++p)
        for (int n = 0; n < kDeal.dealtPerInnerPile; ++n)
            DealFromShoe({InnerPiles, p});
    for (int p = 0; p < kArms; ++p) {
        // Counters are set directly here rather than through ApplyMove, so no snapshot is taken
        // during the deal.
        MoveTop({InnerPiles, p}, {OuterPiles, p});
        pileCounts[OuterCountIndex(p)] = kOuterAfterDeal;
    }
    for (int p = 0; p < kArms; ++p)
        pileCounts[InnerCountIndex(p)] = kInnerAfterDeal;
    // The deal itself is not undoable: the old snapshot stays in place, but undo is reported
    // unavailable.
    gameModified = false;
    owner_->SetUndoAvailable(false);
}

void Table::TakeSnapshot()
{
    undo.piles = piles;
    undo.pileCounts = pileCounts;
    undo.shoe = shoe.slots;
    undo.passesLeft = passesLeft;
    // The single snapshot is overwritten, so only the last move or stock click can be undone.
    gameModified = true;
    owner_->SetUndoAvailable(true);
}

void Table::RestoreSnapshot()
{
    // The deal number, gameModified and undo availability are left as they are.
    piles = undo.piles;
    pileCounts = undo.pileCounts;
    shoe.slots = undo.shoe;
    passesLeft = undo.passesLeft;
}

}  // namespace zyurven
