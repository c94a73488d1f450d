// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostilePages.h"

#include <QBuffer>
#include <QImage>

namespace zyurven::testing {

namespace {

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 1,200 selectors "span span … b" of 1 to 30 levels.
QByteArray DescendantSelectors()
{
    QByteArray selectors;
    for (int i = 0; i < 1200; ++i) {
        if (i > 0)
            selectors += ',';
        selectors += QByteArray("span ").repeated(i % 30 + 1) + 'b';
    }
    return selectors;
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
        {"1,200 descendant selectors over 800 elements in 60 nested spans",
         "<style>" + DescendantSelectors() + "{color:red}</style>" + QByteArray("<span>").repeated(60) +
             QByteArray("<b>x</b>").repeated(800) + QByteArray("</span>").repeated(60)},
    };
}

QList<std::pair<QByteArray, QByteArray>> HostilePictures()
{
    return {{"/a", Png(1, 4096)}, {"/b", Png(16, 16)}};
}

}  // namespace zyurven::testing
