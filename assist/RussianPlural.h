// Russian nouns after a number: 1 карта, 2 карты, 5 карт, 11 карт, 21 карта.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zyurven {

// Which of the three forms follows `count`: 0 after 1, 21, 101 (but not
// 11, 111); 1 after 2-4, 22-24 (but not 12-14); 2 after all others.
int RussianPluralForm(long long count);

// "5 карт": the number and the form of the three given (for 1, 2 and 5).
std::string CountWithNoun(long long count, std::string_view one, std::string_view few, std::string_view many);

}  // namespace zyurven
