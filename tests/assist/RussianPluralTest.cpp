// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "assist/RussianPlural.h"
#include "assist/StatusText.h"
#include "core/SilentNotifications.h"

namespace zyurven {
namespace {

// The counts cover each turn of the rule: a last digit of 1 takes the first form, 2 to 4 the
// second, the rest the third, except that 11 to 14 take the third at any size, as 111 and 112 show
// beside 101 and 104.
TEST(RussianPlural, CardsAfterNumbers)
{
    const struct {
        long long count;
        const char* text;
    } cases[] = {
        {0, "0 карт"},     {1, "1 карта"},       {2, "2 карты"},     {4, "4 карты"},     {5, "5 карт"},
        {11, "11 карт"},   {12, "12 карт"},      {14, "14 карт"},    {21, "21 карта"},   {22, "22 карты"},
        {25, "25 карт"},   {37, "37 карт"},      {101, "101 карта"}, {104, "104 карты"}, {111, "111 карт"},
        {112, "112 карт"}, {1001, "1001 карта"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountWithNoun(c.count, "карта", "карты", "карт"), c.text) << c.count;
}

TEST(StatusText, SaysTheDealTheStockAndTheFoundations)
{
    SilentNotifications quiet;
    Table table(quiet);
    table.NewGame(22);
    // The expected text takes whatever count the stock holds after deal 22, so only the wording is
    // checked, not the deal's size.
    const int inShoe = table.shoe.Count();
    const std::string text = StatusText(table, Chances::Working);
    EXPECT_EQ(text,
              "Расклад #22 · в колоде " + CountWithNoun(inShoe, "карта", "карты", "карт") +
                  ", проход 1 из 5 · в домах 0 из 104 · считаю…");
    // One pass left reads as the fifth of five, the same last pass the existing comment below
    // gives for none left.
    table.passesLeft = 1;
    EXPECT_NE(StatusText(table, Chances::Winnable).find("проход 5 из 5"), std::string::npos);
    table.passesLeft = 0;  // the stock used up: still the last pass
    EXPECT_NE(
        StatusText(table, Chances::NoLongerWon).find("проход 5 из 5 · в домах 0 из 104 · эту партию уже не выиграть"),
        std::string::npos);
}

}  // namespace
}  // namespace zyurven
