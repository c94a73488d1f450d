// SPDX-License-Identifier: GPL-3.0-or-later
//
// The disguises and the looks the main window can wear: the list of
// programs as the game describes it to the player, and the caption and icon
// each look consists of.
#include "ui/WindowAppearance.h"

#include <QIcon>
#include <gtest/gtest.h>

#include "ui/AppIcons.h"

namespace zyurven {
namespace {

QString Normal(int deal)
{
    return QString::fromUtf8("Пасьянс \"Зюрвень\"    Расклад #%1").arg(deal);
}

// The eleven programs, in the order of the settings dialog's list, each
// with its icon and the caption worn when the player's is empty.
struct DescribedDisguise {
    const char* listName;
    const char* iconName;
    const char* defaultCaption;
};

constexpr DescribedDisguise kDescribed[] = {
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
};

TEST(DisguiseTable, HoldsTheElevenDescribedProgramsInOrder)
{
    ASSERT_EQ(DisguiseTable.size(), std::size(kDescribed));
    for (std::size_t row = 0; row < std::size(kDescribed); ++row) {
        SCOPED_TRACE(row);
        EXPECT_STREQ(DisguiseTable[row].ListName, kDescribed[row].listName);
        EXPECT_STREQ(DisguiseTable[row].IconName, kDescribed[row].iconName);
        EXPECT_STREQ(DisguiseTable[row].DefaultCaption, kDescribed[row].defaultCaption);
        EXPECT_FALSE(IconByName(QString::fromLatin1(kDescribed[row].iconName)).isNull());
        // With an empty caption, the disguise of each row wears its own.
        const Look look = LookFor(static_cast<int>(row), {}, 1);
        EXPECT_EQ(look.caption, QString::fromUtf8(kDescribed[row].defaultCaption));
        EXPECT_EQ(look.iconName, QString::fromLatin1(kDescribed[row].iconName));
        EXPECT_TRUE(look.disguised);
    }
}

TEST(LookFor, CaptionsAndIcons)
{
    struct Case {
        int index;
        QByteArray caption;
        const char* icon;
        QString shown;
    } cases[] = {
        {-1, "ignored", "AICON_MAIN", Normal(1000000)},
        {0, "", "ICON_CALCULATOR", QString::fromUtf8("Калькулятор")},
        {0, " ", "ICON_CALCULATOR", QStringLiteral(" ")},
        {6, "Отчёт.txt - Блокнот", "ICON_NOTEPAD", QString::fromUtf8("Отчёт.txt - Блокнот")},
        {1, "", "ICON_EXPLORER", QString::fromUtf8("Локальный диск (C:)")},
        {11, "x", "AICON_MAIN", Normal(1000000)},
        // A title shows at most 255 characters, never half of one.
        {0, QByteArray(20'000'000, 'z'), "ICON_CALCULATOR", QString(255, u'z')},
        {0, QByteArray(255, 'y'), "ICON_CALCULATOR", QString(255, u'y')},
        {0, QByteArray(254, 'x') + "\xf0\x9f\x83\x8f tail", "ICON_CALCULATOR", QString(254, u'x')},
    };
    for (const Case& c : cases) {
        const Look look = LookFor(c.index, c.caption, 1000000);
        EXPECT_EQ(look.iconName, QString::fromLatin1(c.icon)) << c.index;
        EXPECT_EQ(look.caption, c.shown) << c.index;
    }
}

}  // namespace
}  // namespace zyurven
