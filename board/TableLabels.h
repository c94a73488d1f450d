// Labels on the card table: white bold text on the green, centred at the top
// of a fixed box, letting the table show through.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace zyurven {

// "СКЛАД": bold Arial at 16 pixels (Arimo is its metric twin here).
QFont StorageLabelFont();
// The pile counters: bold Times New Roman at 16 pixels (Tinos here).
QFont CounterFont();

// A label of fixed size (no automatic sizing) whose caption starts as its
// own name. It takes no mouse input: a release over it is a release over
// the table.
QLabel* NewTableLabel(QWidget* parent, const QString& name, const QFont& font, const QRect& geometry);

}  // namespace zyurven
