// What the help window is given to show: a page of the help file, checked
// and rewritten so that showing it stays quick.
//
// Qt's rich text takes a page as it comes: unclosed elements nest without
// end, tables inside tables multiply the work of laying them out (twenty
// levels take seconds, a hundred take hours), thousands of levels overflow
// the stack, and a cell spanning a million columns allocates gigabytes. A
// page is therefore read here first, element by element, into the tree that
// it describes; the tree is measured against the limits below, and written
// out again as well-formed HTML in which every element is opened and closed
// where Qt's own parser would leave it. Qt thus builds exactly the tree that
// was measured. Text, entities and attributes are passed on as they were.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace zyurven::help {

// A page larger than this (as stored) is not shown.
inline constexpr qsizetype kMaxPageBytes = qsizetype{128} * 1024;
// Elements open inside one another.
inline constexpr int kMaxPageDepth = 64;
// Tables inside tables.
inline constexpr int kMaxTableNesting = 8;
// Columns of one table, and cells of its grid (rows times columns).
inline constexpr int kMaxTableColumns = 256;
inline constexpr qint64 kMaxTableGrid = 1000000;
// Rules of the style sheets a page carries, and rules times elements: each
// element is matched against every rule.
inline constexpr int kMaxStyleRules = 1000;
inline constexpr qint64 kMaxStyleWork = 300000;
// An estimate of the work of laying the page out: every character counts
// one, and one more for every 8,192 characters before it since the last
// blank (a line breaks only at blanks), doubled for each table around it
// beyond the first; every table cell
// counts 100 for each column it spans, three times over for each table
// around it beyond the first.
inline constexpr qint64 kMaxLayoutWork = 1000000;

// A page as the help window is given it.
struct Page {
    QString html;     // well-formed, every element closed where Qt would leave it
    qint64 elements;  // the elements it holds
    int styleRules;   // the rules of its own style sheets
    // How many rules the style sheets it loads may add.
    int StyleRulesLeft() const;
};

// The page as stored in the help file, decoded (by its own charset, else as
// UTF-8), checked and rewritten; nothing when it breaks one of the limits.
std::optional<Page> PreparePage(QByteArrayView stored);

// The same for a page already decoded.
std::optional<Page> CleanPage(QStringView html);

// The number of rules in a style sheet (as counted against kMaxStyleRules).
int StyleRuleCount(QStringView css);

}  // namespace zyurven::help
