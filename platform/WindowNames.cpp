// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowNames.h"

#include <QWindow>

#include "platform/X11Connection.h"

namespace zyurven {

namespace {

constexpr char kEscape = '\x1b';
// Designations of the compound text (ISO 2022) used here: ASCII into the
// left half, the right halves of Latin-1 and of ISO 8859-5 into the right
// half, and the start and end of a UTF-8 segment.
constexpr const char kAsciiLeft[] = "\x1b(B";
constexpr const char kLatinRight[] = "\x1b-A";
constexpr const char kCyrillicRight[] = "\x1b-L";
constexpr const char kUtf8Begin[] = "\x1b%G";
constexpr const char kUtf8End[] = "\x1b%@";

constexpr char32_t kNumeroSign = 0x2116;  // № in ISO 8859-5

bool AllowedControl(char32_t c)
{
    return c == '\t' || c == '\n';
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// The byte of ISO 8859-5's right half for `c`, or 0.
unsigned char CyrillicByte(char32_t c)
{
    if (c == kNumeroSign)
        return 0xf0;
    if (c >= 0x401 && c <= 0x45f && c != 0x40d && c != 0x450 && c != 0x45d)
        return static_cast<unsigned char>(c - 0x360);
    return 0;
}

enum class Right { Latin, Cyrillic, Unknown };

}  // namespace

LegacyText EncodeLegacyText(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    bool latin = true;
    for (const uint c : characters) {
        if (c > 0xff)
            latin = false;
    }
    LegacyText result;
    if (latin) {
        for (const uint c : characters) {
            if (!IsControl(c) || AllowedControl(c))
                result.bytes.append(static_cast<char>(c));
        }
        return result;
    }

    result.compound = true;
    QByteArray& out = result.bytes;
    bool asciiLeft = true;       // the state a compound text starts in
    Right right = Right::Latin;  // ditto
    QString pending;             // characters of the UTF-8 segment under way
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        out.append(kUtf8Begin).append(pending.toUtf8()).append(kUtf8End);
        pending.clear();
        // What follows a segment designates its sets anew.
        asciiLeft = false;
        right = Right::Unknown;
    };
    for (const uint c : characters) {
        if (IsControl(c) && !AllowedControl(c))
            continue;
        if (c < 0x80) {
            flush();
            if (!asciiLeft && !AllowedControl(c)) {
                out.append(kAsciiLeft);
                asciiLeft = true;
            }
            out.append(static_cast<char>(c));
        } else if (c <= 0xff) {
            flush();
            if (right != Right::Latin) {
                out.append(kLatinRight);
                right = Right::Latin;
            }
            out.append(static_cast<char>(c));
        } else if (const unsigned char byte = CyrillicByte(c)) {
            flush();
            if (right != Right::Cyrillic) {
                out.append(kCyrillicRight);
                right = Right::Cyrillic;
            }
            out.append(static_cast<char>(byte));
        } else {
            pending.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
        }
    }
    flush();
    static_assert(kEscape == kAsciiLeft[0]);
    return result;
}

void WriteLegacyName(const QWindow& window)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    if (!x || !id)
        return;
    x11::WriteText(x, id, XCB_ATOM_WM_NAME, window.title());
    x.Flush();
}

}  // namespace zyurven
