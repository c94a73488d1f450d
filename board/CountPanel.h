// The small cross of eight counters in the upper right of the table: how
// many cards each inner and outer pile holds.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <array>
#include <cstdint>

#include "core/Pile.h"

class QLabel;
class QWidget;

namespace zyurven {

// One counter: a rounded outline and a label over it. The label's name ends
// in the group and index of the pile it counts (lbl21: outer pile 1).
struct CounterPlace {
    const char* shapeName;
    QRect shape;  // 25 x 33 rounded outline, white
    const char* labelName;
    QRect label;     // text box, centred at its top
    int countIndex;  // entry of Table::pileCounts
};

inline constexpr int kCounterCount = 8;

// In the order the outlines were laid out: the column (outer 0, inner 0,
// inner 2, outer 2), then the row (outer 3, inner 3, inner 1, outer 1).
const std::array<CounterPlace, kCounterCount>& CounterPlaces();

class CountPanel {
public:
    // Creates the outlines and the labels on the board widget.
    explicit CountPanel(QWidget* board);

    // Shows the pile counters as plain decimal numbers.
    void ShowCounts(const PileCounts& pileCounts);

    // The label showing pileCounts[countIndex].
    QLabel* Label(int countIndex) const { return labels_[countIndex]; }
    QWidget* Shape(int countIndex) const { return shapes_[countIndex]; }

private:
    std::array<QLabel*, kCounterCount> labels_{};
    std::array<QWidget*, kCounterCount> shapes_{};
};

}  // namespace zyurven
