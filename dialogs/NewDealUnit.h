// The deal number dialog: the player picks a deal by its number.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include "ui/DialogKit.h"

class QLabel;
class QPushButton;

namespace zyurven {

class Prompts;
class Table;

// An edit box that takes only the digits 0..9 from the keyboard. Editing
// keys, shortcuts and the clipboard work as usual: pasted text arrives
// unchanged (a validator would refuse it).
class DigitEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shown modally by the Deal by number command; one instance lives for the
// whole run. On OK the chosen number is the table's deal number and the
// dialog's result is Accepted; the command then deals it.
class TfrmNewDeal : public FixedDialog {
    Q_OBJECT

public:
    // `table` is the main window's table, `prompts` shows the message box;
    // the parent is the main window, over which the dialog is centred.
    TfrmNewDeal(Table& table, Prompts& prompts, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    DigitEdit* edtDealNumber = nullptr;
    QPushButton* btnOk = nullptr;    // the default button: Enter presses it
    QPushButton* Button1 = nullptr;  // cancel

    // Each showing: proposes a freshly drawn random deal number.
    void FormShow();
    // Stores a valid deal number and accepts; otherwise tells the player and
    // stays open with the text as it was.
    void btnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Table& table_;
    Prompts& prompts_;
};

}  // namespace zyurven
