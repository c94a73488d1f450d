// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountPanel.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "TableLabels.h"

namespace zyurven {

namespace {

// A 1-pixel white rounded-rectangle outline filling the widget, no fill.
// The corners are cut by one diagonal pixel: the edges stop two pixels short
// of each corner and one pixel sits between them.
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
        const int w = width();
        const int h = height();
        const QColor white(Qt::white);
        painter.fillRect(QRect(2, 0, w - 4, 1), white);
        painter.fillRect(QRect(2, h - 1, w - 4, 1), white);
        painter.fillRect(QRect(0, 2, 1, h - 4), white);
        painter.fillRect(QRect(w - 1, 2, 1, h - 4), white);
        for (const QPoint corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            painter.fillRect(QRect(corner, QSize(1, 1)), white);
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

void CountPanel::ShowCounts(const std::array<int32_t, 8>& pileCounts)
{
    for (int i = 0; i < kCounterCount; ++i)
        labels_[i]->setText(QString::number(pileCounts[i]));
}

}  // namespace zyurven
