// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "dialogs/StrToInt.h"

namespace zyurven {
namespace {

struct Conversion {
    const char* text;
    std::optional<int32_t> expected;
};

class StrToIntTest : public ::testing::TestWithParam<Conversion> {};

// Each case must give exactly the expected optional, so a refusal has to come back as nullopt and
// not as some value. The message quotes the text so that blank or whitespace inputs stay visible
// when a case fails.
TEST_P(StrToIntTest, ConvertsOrRefuses)
{
    const Conversion& c = GetParam();
    EXPECT_EQ(StrToInt(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Names the refusal so that the table below reads as text and its outcome.
constexpr std::optional<int32_t> kFails = std::nullopt;

// Hex takes a $, x or 0x prefix in either case after an optional sign, and may have up to 32 bits
// read as a bit pattern: "$FFFFFFFF" is -1, and "-$FFFFFFFF" negates that to 1. Decimal must fit
// int32_t. Only spaces may lead: a tab, a trailing blank or a full-width digit is refused.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StrToIntTest,
    ::testing::Values(
        // decimal, sign and leading blanks
        Conversion{"1", 1}, Conversion{"1000000", 1000000}, Conversion{"0", 0}, Conversion{"1000001", 1000001},
        Conversion{"-5", -5}, Conversion{"+7", 7}, Conversion{"-0", 0}, Conversion{"0042", 42}, Conversion{" 42", 42},
        Conversion{"   -42", -42},
        // hexadecimal: $, x and 0x, either case
        Conversion{"$2A", 42}, Conversion{"$2a", 42}, Conversion{"0x2A", 42}, Conversion{"0X2a", 42},
        Conversion{"x2a", 42}, Conversion{"X2A", 42}, Conversion{" -$10", -16}, Conversion{"+0x10", 16},
        Conversion{"$0000000000FF", 255},
        // the ends of the 32-bit range
        Conversion{"2147483647", 2147483647}, Conversion{"-2147483648", INT32_MIN}, Conversion{"2147483648", kFails},
        Conversion{"-2147483649", kFails}, Conversion{"99999999999999999999", kFails},
        Conversion{"$7FFFFFFF", 2147483647}, Conversion{"$80000000", INT32_MIN}, Conversion{"$FFFFFFFF", -1},
        Conversion{"-$FFFFFFFF", 1}, Conversion{"$100000000", kFails},
        // nothing, or something besides the number
        Conversion{"", kFails}, Conversion{"   ", kFails}, Conversion{"42 ", kFails}, Conversion{"2a", kFails},
        Conversion{"abc", kFails}, Conversion{"0x", kFails}, Conversion{"$", kFails}, Conversion{"x", kFails},
        Conversion{"+", kFails}, Conversion{"-", kFails}, Conversion{"- 5", kFails}, Conversion{"+-5", kFails},
        Conversion{"$-5", kFails}, Conversion{"0x0x5", kFails}, Conversion{"\t42", kFails}, Conversion{"1 000", kFails},
        Conversion{"1.0", kFails}, Conversion{"$2G", kFails}, Conversion{"４２", kFails}));

}  // namespace
}  // namespace zyurven
