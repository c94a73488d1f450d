// The make-up the game's small dialogs share: a dialog window of one fixed
// size with a title and a close box only, in the font its layout is drawn
// for, where Esc does nothing; labels placed at fixed pixels; the bold
// heading; and the texts of their buttons.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>

class QKeyEvent;
class QLabel;

namespace zyurven {

namespace texts {

inline constexpr const char* kOkButton = "&ОК";
inline constexpr const char* kCancelButton = "&Отмена";
inline constexpr const char* kHelpButton = "&Помощь";

}  // namespace texts

// A title bar with the close box and nothing else: no resizing, no minimise
// or maximise box.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// A dialog of a fixed client size in the dialogs' font. No button cancels by
// Esc: the key does nothing here.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(QWidget* parent, QSize clientSize);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label whose text stands in its top left corner, placed by the caller.
QLabel* NewLabel(QWidget* parent, const char* name);
// The same at fixed pixels of its parent.
QLabel* FixedLabel(QWidget* parent, const char* name, QRect geometry);

// The bold 16-pixel heading of a dialog (the About box's title, the settings
// dialog's preview): Arimo, else the desktop's plain sans serif.
QFont HeadingFont();

}  // namespace zyurven
