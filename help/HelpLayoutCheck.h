// The last check of a help page before it is laid out: the page parsed into
// a document of its own, with its style sheets applied, whose numbers Qt's
// layout must be able to take. Lengths of tens of millions of pixels make the
// layout overflow its fixed-point coordinates and loop for ever, and a page
// whose lines add up to such a height or width does the same.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextDocument;

namespace zyurven::help {

// Any one length: margins, paddings, borders, spacings, indents, widths.
inline constexpr double kMaxLength = 2000;
// Characters no larger than this (pixels).
inline constexpr double kMaxFontPixels = 400;
// What all lines of the page could add up to if every character had to
// start a line of its own, and the widest line if none wrapped.
inline constexpr double kMaxPageExtent = 8000000;

// True when `document` (parsed, not laid out) keeps within the limits.
bool FitsLayout(const QTextDocument& document);

}  // namespace zyurven::help
