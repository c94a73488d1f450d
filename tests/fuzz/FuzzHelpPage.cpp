// Fuzz target: any bytes as a page of the help file. A page is refused or
// rewritten; a rewritten page is one that the check takes as it stands.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>

#include "help/HelpPage.h"

using namespace zyurven;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<help::Page> page = help::PreparePage(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!page)
        return 0;
    const std::optional<help::Page> again = help::CleanPage(page->html);
    if (!again || again->html != page->html || again->elements != page->elements ||
        again->styleRules != page->styleRules || page->StyleRulesLeft() < 0)
        std::abort();
    return 0;
}
