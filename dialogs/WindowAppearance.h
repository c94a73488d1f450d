// The main window's two looks: its own (icon and a caption with the deal
// number) and the disguise of another, harmless-looking program.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class QIcon;
class QLabel;
class QWidget;

namespace zyurven {

struct DisguiseRow {
    const char* ListName;        // the program list of the settings dialog
    const char* IconName;        // an icon resource of the program
    const char* DefaultCaption;  // worn when the player's caption is empty
    // The X11 window class worn with the disguise: the name the program's
    // executable gives its windows on a Linux desktop (as Wine names them),
    // so that no task list ties the window to the game's menu entry.
    const char* WindowClass;
};

inline constexpr int kDisguiseRowCount = 11;

// Row numbers are the disguise index kept in the settings.
inline constexpr std::array<DisguiseRow, kDisguiseRowCount> DisguiseTable = {{
    {"Калькулятор", "ICON_CALCULATOR", "Калькулятор", "calc.exe"},
    {"Windows Explorer", "ICON_EXPLORER", "Локальный диск (C:)", "explorer.exe"},
    {"Mozila Firefox ", "ICON_FIREFOX", "Google - Mozilla Firefox", "firefox.exe"},
    {"Internet Explorer", "ICON_IE", "Google - Microsoft Internet Explorer", "iexplore.exe"},
    {"Windows Messenger", "ICON_MESSENGER", "Microsoft Messenger", "msmsgs.exe"},
    {"Мой компьютер", "ICON_MYCOMP", "Мой компьютер", "explorer.exe"},
    {"Блокнот", "ICON_NOTEPAD", "Безымянный - Блокнот", "notepad.exe"},
    {"Outlook Express", "ICON_OUTLOOK", "Outlook Express", "msimn.exe"},
    {"Paint", "ICON_PAINT", "Безымянный - Paint", "mspaint.exe"},
    {"Winamp", "ICON_WINAMP", "1. Track 01 - Winamp", "winamp.exe"},
    {"WordPad", "ICON_WORDPAD", "Документ - WordPad", "wordpad.exe"},
}};

inline constexpr const char* kMainIconName = "AICON_MAIN";

// "Пасьянс "Зюрвень"    Расклад #N"
QString NormalCaption(int32_t dealNumber);

// The icon name and caption a look consists of. A negative index is the
// normal look; 0..10 a disguise, whose caption is `caption` unless that is
// empty (blanks count as text); a caption of more than 255 characters shows
// only its first 255. An index past the table gives the normal
// look, so a hand-edited settings file never reads outside the table.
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
void SetAppearance(QWidget& window, int32_t dealNumber, int index, const QByteArray& caption,
                   QLabel* preview);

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
