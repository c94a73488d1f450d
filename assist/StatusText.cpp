// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusText.h"

#include <algorithm>

#include "RussianPlural.h"
#include "core/DealShape.h"

namespace zyurven {

namespace {

// The number of passes through the stock that a deal allows.
constexpr int kPasses = kDeal.passes;
constexpr const char* kSeparator = " · ";

}  // namespace

const char* ChancesText(Chances chances)
{
    switch (chances) {
    case Chances::Working:
        return "считаю…";
    case Chances::Winnable:
        return "эту партию можно выиграть";
    case Chances::NoLongerWon:
        return "эту партию уже не выиграть";
    case Chances::NotWinnable:
        return "эту партию не выиграть";
    // Undecided, and any value the switch does not list, fall through to the text after the
    // switch.
    case Chances::Undecided:
        break;
    }
    return "не удалось решить";
}

int CardsOnFoundations(const Table& table)
{
    int cards = 0;
    // Sums the cards on the foundations in play only.
    for (int pile = 0; pile < kPileKinds[Foundations].inPlay; ++pile)
        cards += table.PileAt({Foundations, pile}).Count();
    return cards;
}

std::string StatusText(const Table& table, Chances chances)
{
    // The stock deals rows of five cards in the first pass, one in the last.
    const int pass = std::clamp(kPasses + 1 - table.passesLeft, 1, kPasses);
    std::string text = "Расклад #" + std::to_string(table.dealNumber);
    text += kSeparator;
    text += "в колоде " + CountWithNoun(table.shoe.Count(), "карта", "карты", "карт") + ", проход " +
        std::to_string(pass) + " из " + std::to_string(kPasses);
    text += kSeparator;
    // The cards on the foundations are shown out of the total slot count, kSlotCount.
    text += "в домах " + std::to_string(CardsOnFoundations(table)) + " из " + std::to_string(kSlotCount);
    text += kSeparator;
    text += ChancesText(chances);
    return text;
}

}  // namespace zyurven
