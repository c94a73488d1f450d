// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountPanel.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "TableLabels.h"
#include "ui/DeviceGrid.h"

namespace zyurven {

namespace {

// A 1-pixel white rounded-rectangle outline filling the widget, no fill.
// The corners are cut by one diagonal pixel: the edges stop two pixels short
// of each corner and one pixel sits between them. On a screen of another
// device-pixel ratio the same outline is drawn for the device pixels: the
// widget's edges on the window's device grid (ui/DeviceGrid.h), every line
// and the corner pixels one logical pixel wide in whole device pixels.
class RoundedOutline final : public QWidget {
public:
    explicit RoundedOutline(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const qreal ratio = PainterRatio(painter);
        const QPoint origin = mapTo(window(), QPoint(0, 0));
        const QRect box = DeviceRect(QRect(origin, size()), ratio);
        const int line = DeviceLineWidth(ratio);
        const int x0 = box.left(), x1 = box.left() + box.width();
        const int y0 = box.top(), y1 = box.top() + box.height();
        const int w = box.width(), h = box.height();
        const QColor white(Qt::white);
        const auto fill = [&](int left, int top, int width, int height) {
            FillDevicePixels(painter, QRect(left, top, width, height), white, origin);
        };
        fill(x0 + 2 * line, y0, w - 4 * line, line);
        fill(x0 + 2 * line, y1 - line, w - 4 * line, line);
        fill(x0, y0 + 2 * line, line, h - 4 * line);
        fill(x1 - line, y0 + 2 * line, line, h - 4 * line);
        for (const int x : {x0 + line, x1 - 2 * line})
            for (const int y : {y0 + line, y1 - 2 * line})
                fill(x, y, line, line);
    }
};

}  // namespace

const std::array<CounterPlace, kCounterCount>& CounterPlaces()
{
    static const std::array<CounterPlace, kCounterCount> places = {{
        {"Shape3", QRect(557, 116, 25, 33), "lbl20", QRect(558, 123, 23, 19), 0},
        {"Shape11", QRect(557, 155, 25, 33), "lbl00", QRect(558, 162, 23, 25), 4},
        {"Shape10", QRect(557, 194, 25, 33), "lbl02", QRect(558, 201, 23, 23), 6},
        {"Shape9", QRect(557, 233, 25, 33), "lbl22", QRect(558, 238, 23, 23), 2},
        {"Shape1", QRect(496, 173, 25, 33), "lbl23", QRect(497, 179, 23, 22), 3},
        {"Shape2", QRect(527, 173, 25, 33), "lbl03", QRect(528, 179, 23, 23), 7},
        {"Shape8", QRect(587, 173, 25, 33), "lbl01", QRect(588, 179, 23, 23), 5},
        {"Shape7", QRect(617, 173, 25, 33), "lbl21", QRect(619, 179, 23, 23), 1},
    }};
    return places;
}

CountPanel::CountPanel(QWidget* board)
{
    // Outlines first, so that every label lies above them.
    for (const CounterPlace& place : CounterPlaces()) {
        auto* shape = new RoundedOutline(board);
        shape->setObjectName(QString::fromLatin1(place.shapeName));
        shape->setGeometry(place.shape);
        shapes_[place.countIndex] = shape;
    }
    const QFont font = CounterFont();
    for (const CounterPlace& place : CounterPlaces())
        labels_[place.countIndex] = NewTableLabel(board, QString::fromLatin1(place.labelName), font, place.label);
}

void CountPanel::ShowCounts(const PileCounts& pileCounts)
{
    for (int i = 0; i < kCounterCount; ++i)
        labels_[i]->setText(QString::number(pileCounts[i]));
}

}  // namespace zyurven
