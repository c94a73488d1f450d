// The main window's two looks: its own (icon and a caption with the deal
// number) and the disguise of another, harmless-looking program.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "resources/DisguiseTable.h"

class QIcon;
class QLabel;
class QWidget;

namespace zyurven {

// "Пасьянс "Зюрвень"    Расклад #N"
QString NormalCaption(int32_t dealNumber);

// The icon name and caption a look consists of. A negative index is the
// normal look; a row of DisguiseTable a disguise, whose caption is `caption`
// unless that is empty (blanks count as text); a caption of more than 255
// characters shows only its first 255. An index past the table gives the
// normal look, so a hand-edited settings file never reads outside the table.
struct Look {
    QString iconName;
    QString caption;
    bool disguised = false;
    QByteArray windowClass;  // the disguise's X11 window class; empty: the game's own
};
Look LookFor(int index, const QByteArray& caption, int32_t dealNumber);

// Gives `window` (and so its taskbar entry) the look: icon, caption, the
// icon name (the caption again) and the X11 window class; a disguise also
// shows its icon in `preview` when one is given. Every other window of ours
// follows it (see DressCompanion): while the window is disguised no window of
// the game shows the game's name, icon or class.
// Qt's hidden windows (its client leader, pop-ups, see
// platform/HiddenWindows.h) take the disguise's class in place of the
// game's name and class.
void SetAppearance(QWidget& window, int32_t dealNumber, int index, const QByteArray& caption, QLabel* preview);

// The look SetAppearance set last (the normal one before it ran), which
// windows of ours that come later take on.
const Look& CurrentLook();

// Dresses Qt's hidden windows for the look in force.
void DressHiddenWindowsInForce();

// A window of the game besides the main one that dresses itself for a look
// (the help window: a neutral caption while disguised). Other windows are
// dressed by DressCompanion alone.
class LookFollower {
public:
    virtual void FollowLook(const Look& look, const QIcon& icon) = 0;

protected:
    ~LookFollower() = default;
};

// Dresses another top-level window of ours for `look`: while disguised it
// wears the disguise's icon and window class, and a caption that names the
// game gives way to the disguise's caption; in the normal look it has its
// own back. A LookFollower dresses itself instead.
void DressCompanion(QWidget& companion, const Look& look, const QIcon& icon);

}  // namespace zyurven
