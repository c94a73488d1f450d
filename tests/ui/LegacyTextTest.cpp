// SPDX-License-Identifier: GPL-3.0-or-later
//
// Window titles as the older X text properties (WM_NAME) hold them: Latin-1
// typed STRING, anything else COMPOUND_TEXT, whatever the locale.
#include "platform/WindowNames.h"

#include <gtest/gtest.h>

namespace zyurven {
namespace {

struct Case {
    const char* title;  // UTF-8
    bool compound;
    const char* bytes;
    int length;
};

// Cyrillic in ISO 8859-5's right half after "ESC - L"; Latin-1's right half is
// there at the start, and so is ASCII in the left half; other characters go
// in UTF-8 segments ("ESC % G" ... "ESC % @"), after which ASCII is designated
// anew.
const Case kCases[] = {
    {"abc", false, "abc", 3},
    {"caf\xc3\xa9", false, "caf\xe9", 4},
    {"a\x01\x62\tc\n", false, "ab\tc\n", 5},
    {"", false, "", 0},
    {"Калькулятор", true, "\x1b-L\xba\xd0\xdb\xec\xda\xe3\xdb\xef\xe2\xde\xe0", 14},
    {"Пасьянс \"Зюрвень\"    Расклад #7", true,
     "\x1b-L\xbf\xd0\xe1\xec\xef\xdd\xe1 \"\xb7\xee\xe0\xd2\xd5\xdd\xec\"    \xc0\xd0\xe1\xda\xdb\xd0\xd4 #7", 34},
    {"№ 5 Ёё", true, "\x1b-L\xf0 5 \xa1\xf1", 9},
    {"Zürich Мир", true, "Z\xfcrich \x1b-L\xbc\xd8\xe0", 13},
    {"Мир à", true, "\x1b-L\xbc\xd8\xe0 \x1b-A\xe0", 11},
    {"\xe2\x99\xa0 ok", true, "\x1b%G\xe2\x99\xa0\x1b%@\x1b(B ok", 15},
};

TEST(LegacyText, LatinIsStringEverythingElseCompoundText)
{
    for (const Case& c : kCases) {
        const LegacyText text = EncodeLegacyText(QString::fromUtf8(c.title));
        EXPECT_EQ(text.compound, c.compound) << c.title;
        EXPECT_EQ(text.bytes.toHex(), QByteArray(c.bytes, c.length).toHex()) << c.title;
    }
}

}  // namespace
}  // namespace zyurven
