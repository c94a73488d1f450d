// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceNames.h"

#include <array>

#include "RussianPlural.h"
#include "core/PileKinds.h"

namespace zyurven {

namespace {

// Indexed by card.rank, from 0 for the ace up to the king.
constexpr std::array<const char*, kRankCount> kRanks = {"туз",      "двойка",  "тройка",    "четвёрка", "пятёрка",
                                                        "шестёрка", "семёрка", "восьмёрка", "девятка",  "десятка",
                                                        "валет",    "дама",    "король"};
// In the suits' order: clubs, diamonds, hearts, spades.
constexpr std::array<const char*, kSuitCount> kSuits = {"треф", "бубен", "червей", "пик"};

std::string Numbered(const char* noun, int index)
{
    // Indexes are zero-based but spoken one-based: index 1 gives "дом 2".
    return std::string(noun) + " " + std::to_string(index + 1);
}

std::string Cards(int count)
{
    // A count of zero reads "пусто" rather than "0 карт".
    return count == 0 ? std::string("пусто") : CountWithNoun(count, "карта", "карты", "карт");
}

}  // namespace

std::string CardName(const Card& card)
{
    // A card read from outside may carry anything; it is named, not trusted.
    const bool known = card.rank >= 0 && card.rank < kRankCount && card.suit >= 0 && card.suit < kSuitCount;
    // The range check comes before any array indexing, so an out-of-range rank or suit is named
    // instead of indexed.
    if (!known)
        return "неизвестная карта";
    return std::string(kRanks[static_cast<std::size_t>(card.rank)]) + " " + kSuits[static_cast<std::size_t>(card.suit)];
}

std::string PlaceTitle(BoardHit place)
{
    if (place.kind == BoardHit::Stock)
        return "колода";
    // Anything that is neither the stock nor a pile in play gets an empty title.
    if (place.kind != BoardHit::Pile || !InPlay(place.pile))
        return {};
    switch (place.pile.group) {
    case ReserveRow:
        return Numbered("резервная стопка", place.pile.index);
    case StoragePile:
        return "склад";
    case InnerPiles:
        return Numbered("внутренняя стопка", place.pile.index);
    case OuterPiles:
        return Numbered("внешняя стопка", place.pile.index);
    case Foundations:
        return Numbered("дом", place.pile.index);
    default:
        break;
    }
    return {};
}

std::string PlaceDescription(const Table& table, BoardHit place)
{
    std::string text = PlaceTitle(place);
    // An empty title gives an empty description, never a string that starts with ": ".
    if (text.empty())
        return text;
    if (place.kind == BoardHit::Stock)
        return text + ": " + Cards(table.shoe.Count());
    const Pile& pile = table.PileAt(place.pile);
    const int count = pile.Count();
    text += ": ";
    // The top card is named only for a non-empty pile. For example, foundation 0 holding only rank
    // 0 of suit 0 reads "дом 1: туз треф, 1 карта".
    if (count > 0)
        text += CardName(pile.slots[static_cast<std::size_t>(pile.TopSlot())]) + ", ";
    return text + Cards(count);
}

}  // namespace zyurven
