// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmFormat.h"

#include <QSet>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace zyurven::chm {
namespace {

void PutU32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

void PutU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// An "/#IVB" table as the compiler writes it.
QByteArray Ivb(std::initializer_list<std::pair<quint32, quint32>> pairs)
{
    QByteArray out;
    PutU32(out, quint32(pairs.size() * 8));
    for (const auto& [context, offset] : pairs) {
        PutU32(out, context);
        PutU32(out, offset);
    }
    return out;
}

// "/#STRINGS": a leading NUL, then "/b/rules.htm" at 1 and "/b/set.htm" at 14.
const QByteArray kStrings("\0/b/rules.htm\0/b/set.htm\0", 25);

TEST(ChmContextMap, FindsTheNameOfEachMappedNumber)
{
    const QByteArray ivb = Ivb({{1001, 1}, {1002, 14}});
    EXPECT_EQ(ContextName(ivb, kStrings, 1001), QByteArray("/b/rules.htm"));
    EXPECT_EQ(ContextName(ivb, kStrings, 1002), QByteArray("/b/set.htm"));
    EXPECT_EQ(ContextName(ivb, kStrings, 1003), std::nullopt);
    EXPECT_EQ(ContextName(ivb, kStrings, 0), std::nullopt);
}

TEST(ChmContextMap, DamagedTablesMapNothing)
{
    // Offset past the strings, and offset of an empty name.
    EXPECT_EQ(ContextName(Ivb({{1001, 400}}), kStrings, 1001), std::nullopt);
    EXPECT_EQ(ContextName(Ivb({{1001, 0}}), kStrings, 1001), std::nullopt);
    EXPECT_EQ(ContextName(QByteArray(), kStrings, 1001), std::nullopt);
    EXPECT_EQ(ContextName(QByteArray("\x10\0", 2), kStrings, 1001), std::nullopt);

    // A table cut short: only whole pairs within the file count.
    QByteArray cut = Ivb({{1001, 1}, {1002, 14}});
    cut.chop(3);
    EXPECT_EQ(ContextName(cut, kStrings, 1001), QByteArray("/b/rules.htm"));
    EXPECT_EQ(ContextName(cut, kStrings, 1002), std::nullopt);

    // Pairs beyond the stated length are not part of the table.
    QByteArray longer = Ivb({{1001, 1}});
    PutU32(longer, 1002);
    PutU32(longer, 14);
    EXPECT_EQ(ContextName(longer, kStrings, 1002), std::nullopt);

    // A name that runs to the end of the strings without its NUL.
    EXPECT_EQ(ContextName(Ivb({{7, 1}}), QByteArray("\0/x.htm", 7), 7), QByteArray("/x.htm"));
}

TEST(ChmContextMap, NamesAreArchivePaths)
{
    const QSet<QString> archive{"/rules.htm", "/pages/settings.htm", "/img/board.png"};
    const auto exists = [&](const QString& path) { return archive.contains(path); };
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"/rules.htm", "/rules.htm"},
        // Relative to the archive's root, as some compilers write them.
        {"rules.htm", "/rules.htm"},
        {"pages/settings.htm", "/pages/settings.htm"},
        {"pages\\settings.htm", "/pages/settings.htm"},
        {"/rules.htm#moves", "/rules.htm#moves"},
        {"ms-its:help.chm::/pages/settings.htm", "/pages/settings.htm"},
        // A folder of the build machine is no path in the archive: no guessing.
        {"/home/u/build/resources/help/stage/rules.htm", ""},
        {"settings.htm", ""},
        {"/lost.htm", ""},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArchivePathFor(QString::fromUtf8(c.name), exists), QString::fromUtf8(c.expected)) << c.name;
    }
}

QByteArray System(std::initializer_list<std::pair<quint16, QByteArray>> records)
{
    QByteArray out;
    PutU32(out, 3);
    for (const auto& [code, data] : records) {
        PutU16(out, code);
        PutU16(out, quint16(data.size()));
        out.append(data);
    }
    return out;
}

TEST(ChmSystemRecords, GiveTitleAndDefaultTopic)
{
    const QByteArray utf8 = System({{9, QByteArray("HHA Version 4.74.8702\0", 22)},
                                    {2, QByteArray("rules.htm\0", 10)},
                                    {3, QByteArray("Пасьянс \"Зюрвень\" — справка\0")}});
    const SystemInfo info = ParseSystem(utf8);
    EXPECT_EQ(info.defaultTopic, QStringLiteral("/rules.htm"));
    EXPECT_EQ(info.title, QStringLiteral("Пасьянс \"Зюрвень\" — справка"));

    // A title written in the Russian Windows code page.
    QStringEncoder cp1251("windows-1251");
    ASSERT_TRUE(cp1251.isValid());
    QByteArray ansi = cp1251(QStringLiteral("Справка"));
    ansi.append('\0');
    EXPECT_EQ(ParseSystem(System({{3, ansi}, {2, QByteArray("dir\\page.htm\0", 13)}})).title,
              QStringLiteral("Справка"));
    EXPECT_EQ(ParseSystem(System({{2, QByteArray("dir\\page.htm\0", 13)}})).defaultTopic,
              QStringLiteral("/dir/page.htm"));

    // A record cut short is ignored, as is a file without records.
    QByteArray cut = System({{3, QByteArray("Справка\0")}});
    cut.chop(4);
    EXPECT_EQ(ParseSystem(cut).title, QString());
    EXPECT_EQ(ParseSystem(QByteArray()).defaultTopic, QString());
}

}  // namespace
}  // namespace zyurven::chm
