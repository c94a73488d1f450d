// SPDX-License-Identifier: GPL-3.0-or-later
#include "TablePrinter.h"

#include <string>

namespace zyurven::tool {

namespace {

struct NamedPile {
    const char* name;
    PileRef pile;
};

// In board order: reserve row, storage, then the cross from the top.
constexpr NamedPile kBoardPiles[] = {
    {"reserve 0", {ReserveRow, 0}},     {"reserve 1", {ReserveRow, 1}},     {"reserve 2", {ReserveRow, 2}},
    {"reserve 3", {ReserveRow, 3}},     {"reserve 4", {ReserveRow, 4}},     {"storage", {StoragePile, 0}},
    {"inner 0", {InnerPiles, 0}},       {"inner 1", {InnerPiles, 1}},       {"inner 2", {InnerPiles, 2}},
    {"inner 3", {InnerPiles, 3}},       {"outer 0", {OuterPiles, 0}},       {"outer 1", {OuterPiles, 1}},
    {"outer 2", {OuterPiles, 2}},       {"outer 3", {OuterPiles, 3}},       {"foundation 0", {Foundations, 0}},
    {"foundation 1", {Foundations, 1}}, {"foundation 2", {Foundations, 2}}, {"foundation 3", {Foundations, 3}},
};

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
    for (const NamedPile& named : kBoardPiles) {
        const Pile& pile = table.PileAt(named.pile);
        out << named.name << ": ";
        const int top = pile.TopSlot();
        if (top < 0)
            out << "empty\n";
        else
            out << CardName(pile.slots[top]) << ", " << pile.Count() << (pile.Count() == 1 ? " card\n" : " cards\n");
    }
    out << "next from stock:";
    int shown = 0;
    for (int i = kSlotCount - 1; i >= 0 && shown < 5; --i)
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
