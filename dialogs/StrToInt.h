// The conversion of a typed or pasted text into a whole number, with the
// grammar of the classic StrToInt of Pascal environments.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zyurven {

// Accepted, in this order, with nothing after the number:
//   - any number of leading blanks (U+0020 only);
//   - an optional sign, + or -;
//   - either decimal digits 0..9, or a hexadecimal number introduced by "$",
//     "x" or "0x" (the x in either case; the digits a..f in either case).
// Leading zeros are allowed. An empty text, a text of blanks, a sign or prefix
// without digits, a trailing blank or any other character fails.
//
// Range: a decimal number is taken with its sign and must lie in
// -2147483648..2147483647 (so "-2147483648" converts, "2147483648" fails).
// A hexadecimal number is a 32-bit pattern: its digits must fit into 32 bits
// (at most 0xFFFFFFFF after leading zeros) and the pattern is read as a signed
// two's complement number before the sign applies, so "$FFFFFFFF" is -1,
// "$80000000" is -2147483648, "-$1" is -1 and "-$FFFFFFFF" is 1.
std::optional<int32_t> StrToInt(std::string_view text);

}  // namespace zyurven
