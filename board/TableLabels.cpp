// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableLabels.h"

#include <QLabel>
#include <QPalette>

namespace zyurven {

namespace {

QFont BoldPixelFont(const QStringList& families)
{
    QFont font;
    font.setFamilies(families);
    // A pixel size rather than points keeps the text the same height in pixels on any screen
    // resolution; the first installed family in the list is used.
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

}  // namespace

QFont StorageLabelFont()
{
    return BoldPixelFont({"Arimo", "Liberation Sans", "Arial"});
}

QFont CounterFont()
{
    return BoldPixelFont({"Tinos", "Liberation Serif", "Times New Roman"});
}

QLabel* NewTableLabel(QWidget* parent, const QString& name, const QFont& font, const QRect& geometry)
{
    auto* label = new QLabel(name, parent);
    label->setObjectName(name);
    label->setFont(font);
    // Only the text colour changes; the rest of the label's palette is kept.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    // setFixedSize pins the minimum and maximum, so no layout or size hint can stretch the box set
    // just above.
    label->setFixedSize(geometry.size());
    return label;
}

}  // namespace zyurven
