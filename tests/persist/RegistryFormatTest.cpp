// SPDX-License-Identifier: GPL-3.0-or-later
//
// The registry-export text: what the writer produces, what the parser takes
// and refuses, and the value kinds as the settings store reads them.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "persist/RegistryFormat.h"

namespace zyurven {
namespace {

const QString kKey = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven/");

QVariant Raw(uint32_t type, QByteArray data)
{
    return QVariant::fromValue(RawRegistryValue{type, std::move(data)});
}

QSettings::SettingsMap Parse(const QByteArray& text)
{
    QSettings::SettingsMap map;
    QString error;
    EXPECT_TRUE(ParseRegistryExport(text, map, &error)) << error.toStdString();
    return map;
}

// The text as the registry editor writes it: UTF-16 with its byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian = false)
{
    QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const QByteArray kRegeditExport = "Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\r\n"
                                  "\"caption\"=\"Блокнот\"\r\n\"skin\"=dword:00000003\r\n\r\n";

QByteArray Write(const QSettings::SettingsMap& map)
{
    const std::optional<QByteArray> text = WriteRegistryExport(map);
    EXPECT_TRUE(text.has_value());
    return text.value_or(QByteArray());
}

TEST(RegistryFormat, WritesTheTextOfARegistryExport)
{
    const QSettings::SettingsMap map{
        {kKey + "caption", QStringLiteral("Мой \"блокнот\" C:\\temp")},
        {kKey + "skin", 7},
        {kKey + "security", -1},
        {kKey + "Sub/path", Raw(2, QByteArray("%\0A\0\0\0", 6))},
        {QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/name"), QString()},
    };
    EXPECT_EQ(Write(map).toStdString(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane]\n"
              "\"name\"=\"\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n"
              "\"caption\"=\"Мой \\\"блокнот\\\" C:\\\\temp\"\n"
              "\"security\"=dword:ffffffff\n"
              "\"skin\"=dword:00000007\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven\\Sub]\n"
              "\"path\"=hex(2):25,00,41,00,00,00\n");
}

TEST(RegistryFormat, WhatIsWrittenReadsBackTheSame)
{
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += char(i * 7);
    const QSettings::SettingsMap maps[] = {
        {},
        {{kKey + "caption", QStringLiteral("Калькулятор")}, {kKey + "version", QStringLiteral("1.0")}},
        {{kKey + "escapes", QStringLiteral(R"(\\ "quoted" \ end\)")},
         {kKey + R"(name "with" \ quote)", QStringLiteral("ё Ё ъ")},
         {kKey + "empty", QString()}},
        {{kKey + "zero", 0}, {kKey + "max", 0x7fffffff}, {kKey + "min", int(0x80000000)}, {kKey + "minus", -1}},
        {{kKey + "long", Raw(3, bytes)},
         {kKey + "none", Raw(0, {})},
         {kKey + "qword", Raw(0xb, QByteArray(8, '\xff'))}},
        {{QStringLiteral("HKEY_LOCAL_MACHINE/A/x"), 1},
         {QStringLiteral("HKEY_LOCAL_MACHINE/A-B/x"), 2},
         {QStringLiteral("HKEY_LOCAL_MACHINE/A/B/x"), 3},
         {QStringLiteral("HKEY_USERS/x"), 4}},
    };
    for (const QSettings::SettingsMap& map : maps) {
        const QByteArray text = Write(map);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Parse(text), map);
    }
}

TEST(RegistryFormat, LongHexListsWrapLikeRegedit)
{
    const QByteArray text = Write({{kKey + "long", Raw(3, QByteArray(100, '\x5a'))}});
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_TRUE(lines[3].startsWith("\"long\"=hex:5a,5a,"));
    EXPECT_TRUE(lines[3].endsWith(",\\"));
    EXPECT_TRUE(lines[4].startsWith("  5a,"));
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(RegistryFormat, TextThatCannotStandInQuotesGoesAsHex)
{
    for (const QString& text : {QStringLiteral("две\nстроки"), QStringLiteral("cr\r"),
                                QStringLiteral("nul") + QChar(0) + QStringLiteral("tail")}) {
        const QByteArray written = Write({{kKey + "caption", text}});
        SCOPED_TRACE(written.toStdString());
        EXPECT_TRUE(written.contains("\"caption\"=hex(1):"));
        const QVariant back = Parse(written).value(kKey + "caption");
        // The registry reads a string up to its first NUL.
        EXPECT_EQ(RegistryString(back), text.section(QChar(0), 0, 0));
    }
}

TEST(RegistryFormat, ParserTakesWhatRegeditAndPeopleWrite)
{
    struct Case {
        const char* what;
        QByteArray text;
        QSettings::SettingsMap expected;
    };
    const Case cases[] = {
        {"BOM and CRLF",
         "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n"
         "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\r\n\"skin\"=dword:00000003\r\n",
         {{kKey + "skin", 3}}},
        {"comments, blanks, spaces around =",
         "\n  Windows Registry Editor Version 5.00  \n; made by hand\n\n"
         "  [HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]  \n"
         "\"caption\" = \"Привет\"   \n;\"skin\"=dword:1\n",
         {{kKey + "caption", QStringLiteral("Привет")}}},
        {"short and upper-case dword, any case of the root",
         "Windows Registry Editor Version 5.00\n[hkey_current_user\\SOFTWARE\\Quorvane\\Zyurven]\n"
         "\"a\"=DWORD:5\n\"b\"=dword:FFFFFFFE\n",
         {{kKey + "a", 5}, {kKey + "b", -2}}},
        {"hex list over several lines",
         "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n"
         "\"x\"=hex(7):41,00,\\\n  42,00,\\\n  00,00\n\"y\"=hex:\n",
         {{kKey + "x", Raw(7, QByteArray("A\0B\0\0\0", 6))}, {kKey + "y", Raw(3, {})}}},
        {"the same value twice keeps the last, keys come back",
         "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n"
         "\"skin\"=dword:1\n[HKEY_CURRENT_USER\\Other]\n\"skin\"=dword:2\n"
         "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n\"skin\"=dword:3\n",
         {{kKey + "skin", 3}, {QStringLiteral("HKEY_CURRENT_USER/Other/skin"), 2}}},
        {"header only", "Windows Registry Editor Version 5.00", {}},
        {"UTF-16LE with its mark, as regedit exports",
         Utf16(QString::fromUtf8(kRegeditExport)),
         {{kKey + "caption", QStringLiteral("Блокнот")}, {kKey + "skin", 3}}},
        {"UTF-16BE with its mark",
         Utf16(QString::fromUtf8(kRegeditExport), true),
         {{kKey + "caption", QStringLiteral("Блокнот")}, {kKey + "skin", 3}}},
        {"exactly the largest size",
         kRegeditExport.leftJustified(kRegistryTextMaxSize, '\n'),
         {{kKey + "caption", QStringLiteral("Блокнот")}, {kKey + "skin", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parse(c.text), c.expected);
    }
}

TEST(RegistryFormat, ParserRefusesMalformedText)
{
    const QByteArray header = "Windows Registry Editor Version 5.00\n";
    const QByteArray key = header + "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n";
    const QByteArray cases[] = {
        "",
        "\n\n",
        "REGEDIT4\n",
        "Windows Registry Editor Version 5.01\n",
        "[HKEY_CURRENT_USER\\SOFTWARE]\n",
        header + "\"skin\"=dword:1\n",
        header + "[HKEY_CURRENT_USER\\SOFTWARE\n",
        header + "[]\n",
        header + "[HKEY_NOWHERE\\SOFTWARE]\n",
        header + "[HKEY_CURRENT_USER\\\\SOFTWARE]\n",
        header + "[HKEY_CURRENT_USER\\SOFTWARE\\]\n",
        header + "[HKEY_CURRENT_USER\\SO/FTWARE]\n",
        header + "[-HKEY_CURRENT_USER\\SOFTWARE]\n",
        key + "\"skin\"=-\n",
        key + "@=\"text\"\n",
        key + "skin=dword:1\n",
        key + "\"\"=dword:1\n",
        key + "\"a/b\"=dword:1\n",
        key + "\"skin\" dword:1\n",
        key + "\"skin=dword:1\n",
        key + "\"skin\"=dword:\n",
        key + "\"skin\"=dword:123456789\n",
        key + "\"skin\"=dword:12g4\n",
        key + "\"skin\"=dword:-1\n",
        key + "\"skin\"=5\n",
        key + "\"caption\"=\"open\n",
        key + "\"caption\"=\"a\\nb\"\n",
        key + "\"caption\"=\"a\" b\n",
        key + "\"caption\"=\"tail\\\"\n",
        key + "\"x\"=hex:1,2g\n",
        key + "\"x\"=hex:100\n",
        key + "\"x\"=hex:01,,02\n",
        key + "\"x\"=hex(z):01\n",
        key + "\"x\"=hex(2:01\n",
        key + "\"x\"=hex:01,\\\n",
        key + "\"caption\"=\"\xd0\"\n",
        key + "\"caption\"=\"\xff\xfe\"\n",
        Utf16(QString::fromUtf8(kRegeditExport)).chopped(1),                                  // half a UTF-16 unit
        Utf16(QString::fromUtf8(kRegeditExport) + QChar(0xd800) + u'\n'),                     // a lone surrogate
        Utf16(QString::fromUtf8(kRegeditExport) + QStringLiteral("\"x\"=\"") + QChar(0xd800)  // ... in a text
              + QStringLiteral("a\"\r\n")),
        QByteArray("\xff\xfe") + kRegeditExport,                       // UTF-8 after a UTF-16 mark
        kRegeditExport.leftJustified(kRegistryTextMaxSize + 1, '\n'),  // one byte too large
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        QSettings::SettingsMap map{{QStringLiteral("kept/value"), 1}};
        QString error;
        EXPECT_FALSE(ParseRegistryExport(text, map, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(map, (QSettings::SettingsMap{{QStringLiteral("kept/value"), 1}}));
    }
}

TEST(RegistryFormat, WriterRefusesWhatAnExportCannotHold)
{
    const QSettings::SettingsMap cases[] = {
        {{QStringLiteral("skin"), 1}},                    // outside any key
        {{QStringLiteral("SOFTWARE/Quorvane/skin"), 1}},  // no root
        {{QStringLiteral("hkey_current_user/skin"), 1}},  // a root spelt otherwise
        {{kKey + "ratio", 1.5}},                          // no such value kind
        {{kKey + "list", QStringList{QStringLiteral("a")}}},
        {{kKey + "bytes", QByteArray("ab")}},
    };
    for (const QSettings::SettingsMap& map : cases) {
        SCOPED_TRACE(map.firstKey().toStdString());
        EXPECT_FALSE(WriteRegistryExport(map).has_value());
    }
}

TEST(RegistryFormat, ValueKindsAsTheRegistryReadsThem)
{
    EXPECT_EQ(RegistryInteger(5), 5);
    EXPECT_EQ(RegistryInteger(-1), -1);
    EXPECT_EQ(RegistryInteger(0xfffffffeu), -2);
    EXPECT_EQ(RegistryInteger(Raw(4, QByteArray("\x01\x02\x03\x84", 4))), int32_t(0x84030201));
    EXPECT_EQ(RegistryInteger(Raw(4, QByteArray("\x01\x02\x03", 3))), std::nullopt);
    EXPECT_EQ(RegistryInteger(Raw(3, QByteArray(4, '\0'))), std::nullopt);
    EXPECT_EQ(RegistryInteger(QStringLiteral("5")), std::nullopt);
    EXPECT_EQ(RegistryInteger(true), std::nullopt);
    EXPECT_EQ(RegistryInteger(QVariant()), std::nullopt);

    EXPECT_EQ(RegistryString(QStringLiteral("1.0")), QStringLiteral("1.0"));
    EXPECT_EQ(RegistryString(QString()), QString());
    EXPECT_EQ(RegistryString(QStringLiteral("1.0") + QChar(0) + QStringLiteral("x")), QStringLiteral("1.0"));
    EXPECT_EQ(RegistryString(Raw(2, QByteArray("%\0P\0\0\0X\0", 8))), QStringLiteral("%P"));  // unexpanded
    EXPECT_EQ(RegistryString(Raw(1, QByteArray("\x2a\x04", 2))), QStringLiteral("Ъ"));        // no NUL at all
    EXPECT_EQ(RegistryString(Raw(2, {})), QString());
    EXPECT_EQ(RegistryString(Raw(7, QByteArray("a\0\0\0", 4))), std::nullopt);
    EXPECT_EQ(RegistryString(5), std::nullopt);
}

TEST(RegistryFormat, QSettingsKeepsTheValueKindsThroughTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("store.reg"));
    {
        QSettings settings(path, RegistryFormat());
        settings.setValue(QStringLiteral("HKEY_CURRENT_USER/Test/number"), 12);
        settings.setValue(QStringLiteral("HKEY_CURRENT_USER/Test/text"), QStringLiteral("12"));
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Test]\n"
              "\"number\"=dword:0000000c\n\"text\"=\"12\"\n");

    // A second file, so that QSettings really reads rather than use its cache.
    const QString other = dir.filePath(QStringLiteral("other.reg"));
    QFile::copy(path, other);
    QSettings settings(other, RegistryFormat());
    EXPECT_EQ(settings.status(), QSettings::NoError);
    EXPECT_EQ(settings.value(QStringLiteral("HKEY_CURRENT_USER/Test/number")).typeId(), QMetaType::Int);
    EXPECT_EQ(settings.value(QStringLiteral("HKEY_CURRENT_USER/Test/text")).typeId(), QMetaType::QString);

    const QString broken = dir.filePath(QStringLiteral("broken.reg"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a registry export\n");
    out.close();
    EXPECT_EQ(QSettings(broken, RegistryFormat()).status(), QSettings::FormatError);
}

}  // namespace
}  // namespace zyurven
