// What the settings dialog needs of the main window, and nothing more.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "persist/Settings.h"

class QLabel;
class QWidget;

namespace zyurven {

class SettingsHost {
public:
    // The main window's settings record, read and written in place.
    virtual Settings& HostSettings() = 0;
    // The window's look: the normal one for a negative index, otherwise the
    // disguise of that row with this caption (empty: the row's default). A
    // given preview label shows the disguise's icon too.
    virtual void SetAppearance(int index, const QByteArray& caption, QLabel* preview) = 0;
    // Runs the board painter, so the stock shows the current card back.
    virtual void RepaintBoard() = 0;
    // Opens a help topic; a missing help file is reported owned by `owner`.
    virtual void ShowHelpTopic(QWidget* owner, int contextNumber) = 0;

protected:
    ~SettingsHost() = default;
};

}  // namespace zyurven
