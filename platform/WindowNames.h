// The names X clients read of a window: its title in _NET_WM_NAME (UTF-8)
// and in the older WM_NAME, which holds Latin-1 text typed STRING or, for
// any other text, COMPOUND_TEXT (the X conventions' encoding that names its
// character sets), whatever the locale the game runs in. Qt writes WM_NAME
// through the C library's locale and leaves the UTF-8 bytes of a Russian
// title typed STRING in any locale that is not UTF-8, garbled for every
// program that reads WM_NAME.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QWindow;

namespace zyurven {

// The bytes of a text property and whether they are COMPOUND_TEXT (else
// STRING). STRING holds Latin-1 with tab and line feed as its only controls;
// COMPOUND_TEXT holds ASCII and Latin-1 as they are, Cyrillic as ISO 8859-5
// and everything else as UTF-8 segments. Other control characters are left
// out.
struct LegacyText {
    QByteArray bytes;
    bool compound = false;
};
LegacyText EncodeLegacyText(const QString& text);

// Writes WM_NAME of `window` (which must exist on the X server) from its
// title, as above. Does nothing off X11.
void WriteLegacyName(const QWindow& window);

}  // namespace zyurven
