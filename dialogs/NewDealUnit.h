// The deal number dialog: the player picks a deal by its number.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "ui/DialogKit.h"

class QLabel;
class QPushButton;

namespace zyurven {

class Prompts;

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
// whole run. On OK the dialog's result is Accepted and ChosenDealNumber()
// the number; the command then deals it.
class TfrmNewDeal : public FixedDialog {
    Q_OBJECT

public:
    // `prompts` shows the message box; the parent is the main window, over
    // which the dialog is centred.
    explicit TfrmNewDeal(Prompts& prompts, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    DigitEdit* edtDealNumber = nullptr;
    QPushButton* btnOk = nullptr;    // the default button: Enter presses it
    QPushButton* Button1 = nullptr;  // cancel

    // Each showing: proposes a freshly drawn random deal number.
    void FormShow();
    // Keeps a valid deal number and accepts; otherwise tells the player and
    // stays open with the text as it was.
    void btnOkClick();
    // The deal number of the last OK, 0 before the first.
    int32_t ChosenDealNumber() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompts& prompts_;
    int32_t chosen_ = 0;
};

}  // namespace zyurven
