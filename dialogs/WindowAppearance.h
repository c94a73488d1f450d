// The main window's two looks: its own (icon and a caption with the deal
// number) and the disguise of another, harmless-looking program.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QWidget;

namespace zyurven {

struct DisguiseRow {
    const char* ListName;        // the program list of the settings dialog
    const char* IconName;        // an icon resource of the program
    const char* DefaultCaption;  // worn when the player's caption is empty
};

inline constexpr int kDisguiseRowCount = 11;

// Row numbers are the disguise index kept in the settings.
inline constexpr std::array<DisguiseRow, kDisguiseRowCount> DisguiseTable = {{
    {"Калькулятор", "ICON_CALCULATOR", "Калькулятор"},
    {"Windows Explorer", "ICON_EXPLORER", "Локальный диск (C:)"},
    {"Mozila Firefox ", "ICON_FIREFOX", "Google - Mozilla Firefox"},
    {"Internet Explorer", "ICON_IE", "Google - Microsoft Internet Explorer"},
    {"Windows Messenger", "ICON_MESSENGER", "Microsoft Messenger"},
    {"Мой компьютер", "ICON_MYCOMP", "Мой компьютер"},
    {"Блокнот", "ICON_NOTEPAD", "Безымянный - Блокнот"},
    {"Outlook Express", "ICON_OUTLOOK", "Outlook Express"},
    {"Paint", "ICON_PAINT", "Безымянный - Paint"},
    {"Winamp", "ICON_WINAMP", "1. Track 01 - Winamp"},
    {"WordPad", "ICON_WORDPAD", "Документ - WordPad"},
}};

inline constexpr const char* kMainIconName = "AICON_MAIN";

// "Пасьянс "Зюрвень"    Расклад #N"
QString NormalCaption(int32_t dealNumber);

// The icon name and caption a look consists of. A negative index is the
// normal look; 0..10 a disguise, whose caption is `caption` unless that is
// empty (blanks count as text). An index past the table gives the normal
// look, so a hand-edited settings file never reads outside the table.
struct Look {
    QString iconName;
    QString caption;
    bool disguised = false;
};
Look LookFor(int index, const QByteArray& caption, int32_t dealNumber);

// Gives `window` (and so its taskbar entry) the look; a disguise also shows
// its icon in `preview` when one is given.
void SetAppearance(QWidget& window, int32_t dealNumber, int index, const QByteArray& caption,
                   QLabel* preview);

}  // namespace zyurven
