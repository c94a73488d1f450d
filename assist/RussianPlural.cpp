// SPDX-License-Identifier: GPL-3.0-or-later
#include "RussianPlural.h"

namespace zyurven {

int RussianPluralForm(long long count)
{
    // The sign is dropped, so a negative count takes the same form as its positive value.
    const long long n = count < 0 ? -count : count;
    const long long lastTwo = n % 100;
    const long long last = n % 10;
    // Endings 11 to 14 are tested first, because they end in 1 to 4 yet take the third form: for
    // 112, lastTwo is 12, giving 2.
    if (lastTwo >= 11 && lastTwo <= 14)
        return 2;
    if (last == 1)
        return 0;
    if (last >= 2 && last <= 4)
        return 1;
    return 2;
}

std::string CountWithNoun(long long count, std::string_view one, std::string_view few, std::string_view many)
{
    const std::string_view forms[] = {one, few, many};
    // The number is printed exactly as given, sign included, in front of the chosen form.
    return std::to_string(count) + ' ' + std::string(forms[RussianPluralForm(count)]);
}

}  // namespace zyurven
