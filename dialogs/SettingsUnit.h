// The settings dialog: the card back of the stock and the disguise
// ("Anti-Boss защита") with its live preview on the main window.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

#include "ui/DialogKit.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zyurven {

class SettingsHost;

// The card-back list box. One row stays selected: a Ctrl+click on the
// selected row does not leave the list without a selection.
class CardBackList : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

// One instance lives for the whole run, created hidden right after the main
// window. It edits the main window's Settings (through `host`): OK stores
// the four values there, writes them with SaveSettings and repaints the
// board; Cancel and the close box store nothing. While it is open it shows
// the chosen disguise on the main window, and every way of closing it gives
// the main window its normal look back.
//
// Showing it: the main window runs exec(). With a parent the dialog is
// window-modal (set here, kept by exec()): it blocks the main window only,
// so a help window opened from the dialog, a top-level window of its own,
// stays usable. Without a parent it is application-modal. The menu command
// does not look at the result.
//
// Stored numbers outside the lists (a skin index past kCardBacks or a
// disguise index past DisguiseTable; the settings store already puts 0 in
// their place) are taken as row 0: the dialog shows and previews row 0, and
// OK stores 0. Nothing outside the card-back pictures or the disguise table
// is ever read.
class TfrmSettings : public FixedDialog {
    Q_OBJECT

public:
    explicit TfrmSettings(SettingsHost& host, QWidget* parent = nullptr);
    ~TfrmSettings() override;

    QTabWidget* tabSettings = nullptr;
    QWidget* tabSkins = nullptr;  // page 1
    QGroupBox* gbxBacks = nullptr;
    CardBackList* ListPics = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* lblPreview = nullptr;
    QLabel* imgPreview = nullptr;  // 71 x 96, the chosen card back
    QWidget* tabBoss = nullptr;    // page 2
    QGroupBox* gbxAntiBossSettings = nullptr;
    QLabel* lblAntiBossDescr = nullptr;
    QCheckBox* chkProtection = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* lblMaskAs = nullptr;
    QComboBox* cbxProgramms = nullptr;
    QLabel* lblIcon = nullptr;
    QLabel* imgIcon = nullptr;  // 45 x 45, the disguise icon stretched
    QLabel* lblTaskbarText = nullptr;
    QLineEdit* edtText = nullptr;
    QLabel* lblQuickMinimize = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    // Each showing: loads the settings into the controls and starts the
    // live preview.
    void FormShow();
    // The card-back selection changed: draws that back into imgPreview.
    void ListPicsClick();
    // A double click on a card back: exactly what OK does.
    void ListPicsDblClick();
    // The box changed state (by the player or from FormShow): enables the
    // program list and the caption edit to match, and shows the disguise
    // or the normal look on the main window.
    void chkProtectionClick();
    // The player chose a program: its default caption replaces the text.
    void cbxProgrammsChange();
    // The caption text changed: while the box is ticked, shown at once.
    void edtTextChange();
    // Stores the four values, writes them, repaints the board and closes
    // with the OK result. A failed write shows the standard error box and
    // skips the repaint; the values in memory stay and the dialog still
    // closes with OK.
    void btnOKClick();
    // Every close (OK, Cancel, close box, double click): the normal look.
    void FormClose();
    // The Help button and F1 anywhere in the dialog: help topic 1002.
    void btnHelpClick();
    // True when the key was the dialog's own (F1), which it then handled.
    bool FormKeyDown(int key);

    // Every way of closing comes through here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Esc does nothing; Enter only presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Sees every key of the dialog before the focused control does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's jobs: the controls of each page, their places and
    // texts (one table), the two lists, the handlers.
    void BuildSkinsPage();
    void BuildBossPage();
    void PlaceAndCaption();
    void FillLists();
    void ConnectHandlers();

    int SelectedProgram() const;
    int SelectedSkin() const;
    QByteArray CaptionText() const;
    void ShowDisguise();
    bool IsOwnWidget(const QObject* object) const;

    SettingsHost& host_;
};

}  // namespace zyurven
