// SPDX-License-Identifier: GPL-3.0-or-later
#include "TablePrinter.h"

#include <string>

#include "core/PileKinds.h"

namespace zyurven::tool {

namespace {

// The groups in the order they are printed, the board's: the reserve row and
// the storage pile, then the cross from the top; each with the name of its
// piles, numbered where the group has more than one on the board.
struct NamedGroup {
    int group;
    const char* name;
};
constexpr NamedGroup kPrintedGroups[] = {
    {ReserveRow, "reserve"}, {StoragePile, "storage"},    {InnerPiles, "inner"},
    {OuterPiles, "outer"},   {Foundations, "foundation"},
};

// The cards of the stock shown next: a row's worth at most.
constexpr int kNextShown = kPileKinds[ReserveRow].inPlay;

}  // namespace

std::string CardName(const Card& card)
{
    static constexpr const char* kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static constexpr char kSuits[] = {'C', 'D', 'H', 'S'};
    std::string name;
    if (card.rank >= 0 && card.rank < kRankCount && card.suit >= 0 && card.suit < kSuitCount)
        name = std::string(kRanks[card.rank]) + kSuits[card.suit] + " ";
    return name + "(" + std::to_string(card.suit) + "," + std::to_string(card.rank) + ")";
}

void PrintTable(std::ostream& out, const Table& table, bool undoAvailable)
{
    out << "deal: " << table.dealNumber << '\n';
    out << "passes left: " << table.passesLeft << '\n';
    out << "stock: " << table.shoe.Count() << " cards\n";
    out << "undo: " << (undoAvailable ? "available" : "unavailable") << '\n';
    out << "modified: " << (table.gameModified ? "yes" : "no") << '\n';
    for (const NamedGroup& named : kPrintedGroups) {
        const int inPlay = kPileKinds[static_cast<std::size_t>(named.group)].inPlay;
        for (int p = 0; p < inPlay; ++p) {
            const Pile& pile = table.PileAt({named.group, p});
            out << named.name;
            if (inPlay > 1)
                out << ' ' << p;
            out << ": ";
            const int top = pile.TopSlot();
            if (top < 0)
                out << "empty\n";
            else
                out << CardName(pile.slots[top]) << ", " << pile.Count()
                    << (pile.Count() == 1 ? " card\n" : " cards\n");
        }
    }
    out << "next from stock:";
    int shown = 0;
    for (int i = kSlotCount - 1; i >= 0 && shown < kNextShown; --i)
        if (table.shoe.slots[i].present) {
            out << ' ' << CardName(table.shoe.slots[i]);
            ++shown;
        }
    out << (shown ? "\n" : " none\n");
    out << "counts (outer 0-3, inner 0-3):";
    for (int32_t count : table.pileCounts)
        out << ' ' << count;
    out << '\n';
}

}  // namespace zyurven::tool
