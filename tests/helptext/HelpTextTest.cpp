// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the help pages say about the program, checked against the program's
// own names, lists and numbers, and against the solver's measured share of
// deals that can be won.

#include "board/BoardTexts.h"
#include "resources/CardBacks.h"
#include "resources/DisguiseTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zyurven {
namespace {

QString Page(const char* name)
{
    QFile file(QStringLiteral(ZYURVEN_HELP_PAGES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The text a reader sees: no tags, entities resolved, blanks collapsed.
QString Visible(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = html;
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.replace(blanks, QStringLiteral(" "));
}

// A menu caption as the menu shows it.
QString MenuText(const char* caption)
{
    return QString::fromUtf8(caption).remove(u'&');
}

TEST(HelpText, TheDisguiseTableIsTheSettingsDialogsList)
{
    // Rows of two cells: the name in the program list, the default caption.
    static const QRegularExpression row(QStringLiteral("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>"));
    QStringList shown;
    for (const QRegularExpressionMatch& match : row.globalMatch(Page("settings.htm")))
        shown << match.captured(1) + u'|' + match.captured(2);
    QStringList listed;
    for (const DisguiseRow& disguise : DisguiseTable) {
        // The list's trailing blank cannot show on the page.
        listed << QString::fromUtf8(disguise.ListName).trimmed() + u'|' + QString::fromUtf8(disguise.DefaultCaption);
    }
    EXPECT_EQ(shown, listed);
}

TEST(HelpText, NamesEveryCommandAsTheMenuShowsIt)
{
    const QString rules = Visible(Page("rules.htm"));
    for (const char* caption : {texts::kMenuNewGame, texts::kMenuNewDeal, texts::kMenuRedeal, texts::kMenuSaveGame,
                                texts::kMenuOpenGame, texts::kMenuUndo}) {
        EXPECT_TRUE(rules.contains(MenuText(caption))) << caption;
    }
    EXPECT_TRUE(rules.contains(MenuText(texts::kMenuGame) + QStringLiteral(" → ")));
    EXPECT_TRUE(rules.contains(MenuText(texts::kMenuSettings)));
    EXPECT_TRUE(rules.contains(QString::fromUtf8(texts::kStorageLabel)));
    EXPECT_TRUE(rules.contains(QString::fromUtf8(texts::kSaveGameQuestion)));
    EXPECT_TRUE(Visible(Page("settings.htm")).contains(MenuText(texts::kMenuSettings)));
}

TEST(HelpText, NumbersAreTheProgramsOwn)
{
    const QString rules = Visible(Page("rules.htm"));
    // The deal range as the deal number dialog writes it.
    EXPECT_EQ(rules.count(QStringLiteral("от 1 до 1000000")), 2);
    EXPECT_FALSE(rules.contains(QStringLiteral("1 000 000")));
    const QString settings = Visible(Page("settings.htm"));
    EXPECT_TRUE(settings.contains(QStringLiteral("%1 рисунков").arg(kCardBackCount)));
}

TEST(HelpText, TheShareOfWinnableDealsIsTheMeasuredOne)
{
    // The README shows the solver benchmark's output over deals 1..1000; the
    // rules page tells players the share won, rounded down, and the count.
    QFile readme(QStringLiteral(ZYURVEN_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression measured(QStringLiteral("\\ndeals: +1000\\nwinnable: +(\\d+) \\((\\d+)\\.\\d%\\)"));
    const QRegularExpressionMatch bench = measured.match(QString::fromUtf8(readme.readAll()));
    ASSERT_TRUE(bench.hasMatch());
    const QString rules = Visible(Page("rules.htm"));
    EXPECT_TRUE(rules.contains(QStringLiteral("разложила %1 из них").arg(bench.captured(1))))
        << bench.captured(1).toStdString();
    EXPECT_TRUE(rules.contains(QStringLiteral("по меньшей мере %1 из 100 раскладов").arg(bench.captured(2))))
        << bench.captured(2).toStdString();
}

TEST(HelpText, TheAssistPageNamesEveryKeyOfTheAssistMode)
{
    // The README's section on the assist mode lists its keys; the help page
    // names each of them, and no other.
    QFile readme(QStringLiteral(ZYURVEN_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n### The assist mode\n"));
    ASSERT_GE(from, 0);
    const QString section = text.mid(from, text.indexOf(QStringLiteral("\n## "), from) - from);
    static const QRegularExpression key(QStringLiteral("\\b((?:Ctrl\\+|Shift\\+)*(?:F\\d+|[A-Z]))\\b"));
    const auto keys = [](const QString& words) {
        QStringList found;
        for (const QRegularExpressionMatch& match : key.globalMatch(words))
            if (match.captured(1).size() > 1 && !found.contains(match.captured(1)))
                found << match.captured(1);
        found.sort();
        return found;
    };
    const QStringList listed = keys(section);
    EXPECT_GE(listed.size(), 7) << listed.join(u' ').toStdString();
    EXPECT_EQ(keys(Visible(Page("assist.htm"))), listed);
}

TEST(HelpText, QuotesAreRussian)
{
    for (const char* page : {"rules.htm", "settings.htm", "assist.htm"}) {
        const QString text = Visible(Page(page));
        EXPECT_FALSE(text.contains(u'"')) << page;
        EXPECT_EQ(text.count(u'«'), text.count(u'»')) << page;
        EXPECT_EQ(text.count(u'„'), text.count(u'“')) << page;
    }
}

}  // namespace
}  // namespace zyurven
