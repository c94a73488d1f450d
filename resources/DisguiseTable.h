// The disguises ("Anti-Boss защита"): the harmless-looking programs whose
// icon and caption the game window can wear, one row each. The row number is
// the disguise index kept in the settings. The art generator (tools/artgen)
// draws each row's icon at build time; the program embeds it under the row's
// IconName, and so does the game's own icon under kMainIconName.
//
// Plain C++, no Qt: the generator, the settings store, the dialogs and the
// help pages' check all read it. The icons' build rules
// (resources/icons/CMakeLists.txt) take the icon names from this file: every
// quoted name in it that starts with ICON_ or AICON_ is an icon.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <iterator>

namespace zyurven {

// What a disguise icon shows: the art generator has one picture for each
// (tools/artgen/IconArt.cpp).
enum class DisguiseArt {
    Calculator,
    SearchFolder,
    GlobeWithFlame,
    Globe,
    TwoBuddies,
    Computer,
    TextEditor,
    Mail,
    Graphics,
    MusicPlayer,
    Document,
};

struct DisguiseRow {
    const char* ListName;        // the program list of the settings dialog
    const char* IconName;        // the name the icon is embedded under
    const char* DefaultCaption;  // worn when the player's caption is empty
    // The X11 window class worn with the disguise: the name the program's
    // executable gives its windows on a Linux desktop (as Wine names them),
    // so that no task list ties the window to the game's menu entry.
    const char* WindowClass;
    DisguiseArt Art;  // what the icon shows
};

inline constexpr auto DisguiseTable = std::to_array<DisguiseRow>({
    {"Калькулятор", "ICON_CALCULATOR", "Калькулятор", "calc.exe", DisguiseArt::Calculator},
    {"Windows Explorer", "ICON_EXPLORER", "Локальный диск (C:)", "explorer.exe", DisguiseArt::SearchFolder},
    {"Mozila Firefox ", "ICON_FIREFOX", "Google - Mozilla Firefox", "firefox.exe", DisguiseArt::GlobeWithFlame},
    {"Internet Explorer", "ICON_IE", "Google - Microsoft Internet Explorer", "iexplore.exe", DisguiseArt::Globe},
    {"Windows Messenger", "ICON_MESSENGER", "Microsoft Messenger", "msmsgs.exe", DisguiseArt::TwoBuddies},
    {"Мой компьютер", "ICON_MYCOMP", "Мой компьютер", "explorer.exe", DisguiseArt::Computer},
    {"Блокнот", "ICON_NOTEPAD", "Безымянный - Блокнот", "notepad.exe", DisguiseArt::TextEditor},
    {"Outlook Express", "ICON_OUTLOOK", "Outlook Express", "msimn.exe", DisguiseArt::Mail},
    {"Paint", "ICON_PAINT", "Безымянный - Paint", "mspaint.exe", DisguiseArt::Graphics},
    {"Winamp", "ICON_WINAMP", "1. Track 01 - Winamp", "winamp.exe", DisguiseArt::MusicPlayer},
    {"WordPad", "ICON_WORDPAD", "Документ - WordPad", "wordpad.exe", DisguiseArt::Document},
});

// Rows of the table; the settings keep the chosen row as the disguise index.
inline constexpr int kDisguiseCount = static_cast<int>(std::size(DisguiseTable));

// The icon of the game's own look.
inline constexpr const char* kMainIconName = "AICON_MAIN";

}  // namespace zyurven
