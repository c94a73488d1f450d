// A help page laid out as the help window would show it, on a document of
// its own and without a window: the page parsed with its style sheets and
// pictures, its numbers checked (help/HelpLayoutCheck.h), laid out at each
// width and font the window may show it with, and drawn.
//
// No list of limits on a page can tell beforehand how long Qt's rich text
// will take over it: a page of a few kilobytes can keep it busy for minutes.
// So the window never lays out a page that has not passed this trial, and
// the trial runs in a process of its own (help/HelpTrialProcess.h,
// zyurven-helptrial) that ends when it has used up its budget below: a page
// over budget costs the window nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <span>

namespace zyurven::help {

class HelpResources;

// Processor time the trial of one page may use, and memory it may take
// beyond what its process has mapped when the trial starts. The window then
// does part of the same work again (it parses the page and lays it out once,
// at its width), so the budget bounds the time the window spends on a page
// too. The game's own pages take a tenth of it.
inline constexpr std::chrono::milliseconds kTrialProcessorBudget{1000};
inline constexpr std::uint64_t kTrialMemoryBudget = std::uint64_t(512) << 20;

// The margin around a page's text, in the window as in the trial.
inline constexpr double kDocumentMargin = 14;
// The height of the window's view of a page, as far as drawing goes: the
// trial draws the first and the last view of the page.
inline constexpr int kTrialViewHeight = 1200;

// One way of showing a page: the width of the text's area, and the font the
// page's text starts from.
struct TrialView {
    int width;
    QFont font;
};

// True when the page at `url` (read through `resources`) is shown and has
// been laid out and drawn in every view; false when it is refused (not in
// the help file, refused by its checks, or with numbers the layout cannot
// take).
bool TryPage(HelpResources& resources, const QUrl& url, std::span<const TrialView> views);

}  // namespace zyurven::help
