// SPDX-License-Identifier: GPL-3.0-or-later
#include "StrToInt.h"

namespace zyurven {

namespace {

// Gives the value of one hexadecimal digit in either case, or -1 for any other character, which
// makes StrToInt fail.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int32_t> StrToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // "$", "x" or "X" right after the sign is a one-character prefix; "0x" needs a second
    // character, so a lone "0" stays decimal zero, while "0x" alone passes the prefix and then
    // fails the empty check below.
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;

    const uint64_t base = hex ? 16 : 10;
    // Decimal: the magnitude may reach 2^31 for a negative number only.
    const uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        // The magnitude never exceeds 0xFFFFFFFF before this step, so times 16 plus 15 still fits
        // in 64 bits; checking the limit after each digit stops the value from growing further.
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }

    // Two's complement throughout: the pattern, then the sign.
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // For example, "-$1" turns the pattern 1 into 0xFFFFFFFF, which is read as -1.
    if (negative)
        bits = ~bits + 1u;
    return static_cast<int32_t>(bits);
}

}  // namespace zyurven
