// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostilePages.h"
#include "support/SolidPng.h"


namespace zyurven::testing {

namespace {

// A third of 1,200 selectors "span span … b" of 1 to 60 levels, in one
// rule: one style sheet of less than 64 KB.
QByteArray DescendantSelectors(int third)
{
    QByteArray sheet;
    for (int i = third * 400; i < (third + 1) * 400; ++i) {
        if (!sheet.isEmpty())
            sheet += ',';
        sheet += QByteArray("span ").repeated(i % 60 + 1) + 'b';
    }
    return sheet + "{color:red}";
}

}  // namespace

QList<HostilePage> HostilePages()
{
    return {
        // Pictures without a size count nothing in the estimate of the
        // layout's work; the page becomes 8.6 million pixels tall.
        {"2,100 pictures of 1 x 4096 pixels without a size", QByteArray("<img src=a><br>\n").repeated(2100)},
        // The check counts the rules of a style sheet, not their selectors.
        {"one style rule of 21,000 selectors over 10,000 paragraphs",
         "<style>" + QByteArray("p,").repeated(21000) + "p{color:red}</style>" +
             QByteArray("<p>x</p>").repeated(10000)},
        {"11,000 pictures of 16 x 16 in one paragraph", "<p>" + QByteArray("<img src=b>").repeated(11000) + "</p>"},
        // In style sheets of their own, each holding one rule.
        {"1,200 descendant selectors over 800 elements in 60 nested spans",
         "<html><head><link rel=stylesheet type=text/css href=d0.css><link rel=stylesheet type=text/css href=d1.css>"
         "<link rel=stylesheet type=text/css href=d2.css></head><body>" +
             QByteArray("<span>").repeated(60) + QByteArray("<b>x</b>").repeated(800) +
             QByteArray("</span>").repeated(60) + "</body></html>"},
    };
}

QList<std::pair<QByteArray, QByteArray>> HostileFiles()
{
    return {{"/a", SolidPng(1, 4096)},
            {"/b", SolidPng(16, 16)},
            {"/d0.css", DescendantSelectors(0)},
            {"/d1.css", DescendantSelectors(1)},
            {"/d2.css", DescendantSelectors(2)}};
}

}  // namespace zyurven::testing
