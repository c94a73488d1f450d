// Pages that pass every check of a page (help/HelpPage.h) and yet keep Qt's
// rich text busy for seconds to minutes, as they were found: each was shown
// to freeze the window before pages were tried in a process of their own.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

namespace zyurven::testing {

struct HostilePage {
    const char* what;
    QByteArray page;
};

// The pages; they name the files below.
QList<HostilePage> HostilePages();

// The files the pages name, by archive path: the pictures "/a" of 1 x 4096
// pixels and "/b" of 16 x 16 (PNG), and the style sheets "/d0.css",
// "/d1.css" and "/d2.css".
QList<std::pair<QByteArray, QByteArray>> HostileFiles();

}  // namespace zyurven::testing
