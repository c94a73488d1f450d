// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the help window is given: pages checked and rewritten before Qt's
// rich text sees them, and the last check of their numbers.

#include "help/HelpPage.h"
#include "help/HelpLayoutCheck.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace zyurven {
namespace {

using help::CleanPage;
using help::PreparePage;

// Repeat("<b>", 3) gives "<b><b><b>".
QString Repeat(const QString& part, qsizetype times)
{
    return part.repeated(times);
}

// Nested("<ul>", "</ul>", 2) gives "<ul><ul>x</ul></ul>"; a depth of 0 gives the inner text alone.
QString Nested(const QString& open, const QString& close, int depth, const QString& inner = QStringLiteral("x"))
{
    return Repeat(open, depth) + inner + Repeat(close, depth);
}

// The document Qt builds from a page, written out again: equal strings mean
// equal trees, texts and formats.
QString Document(const QString& html)
{
    // A fresh document for each call, so nothing carries over from one page to the next.
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

// Pages as people write them, closed or not: Qt builds the same document from
// the rewritten page as from the page itself.
TEST(HelpPage, PagesAsWrittenLookTheSame)
{
    // Unclosed paragraphs, list items and cells, misnested b and i, unquoted attributes, entities,
    // comments and unknown elements, each of which Qt parses in its own way.
    const char* pages[] = {
        ("<html><head><title>Правила</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "<style>td { padding: 2px } .warn { color: #a41212 }</style></head>"
         "<body><h1>Колода</h1><p>Первый абзац<p>второй &amp; третий &laquo;в кавычках&raquo;</body></html>"),
        "<ul><li>один<li>два<ul><li>вложенный</ul><li>три</ul><ol start=3><li>a<li>b</ol>",
        ("<table border=1 cellpadding=3 width=\"100%\"><tr><th>Стопка<th>Что кладут<tr><td>Дом<td rowspan=2>Короля"
         "<tr><td colspan=2>вниз по масти</table>"),
        "<table><thead><tr><td>h</td></tr></thead><tbody><tr><td>b</td></tr></tbody><caption>c</caption></table>",
        "<dl><dt>Склад<dd>карты по масти<dt>Резерв<dd>пять стопок</dl>",
        "<p><b>жирный <i>и наклонный</b> хвост</i> и <a href=\"settings.htm#protect\" name=top>ссылка</a></p>",
        "<pre>\n  строка 1\n  строка 2\n</pre><br><hr width=50%><img src=\"img/board.png\" width=\"660\" height=546>",
        "<div align=center><font size=+1 color=green face='Arial'>старый стиль</font><center>центр</center></div>",
        "<p class=\"note\">Пометка <span class='key'>F1</span><br/>после перевода строки</p>",
        "<table><tr><td><table><tr><td>вложенная</td></tr></table></td><td>соседняя</td></tr></table>",
        "<p>x<!-- комментарий <p> --> y <blink>неизвестный</blink></p>",
        "<body><p>без head</p></body>",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const QString html = QString::fromUtf8(page);
        // An ASSERT ends the whole test, so one refused page stops the pages after it from being
        // checked.
        const std::optional<help::Page> cleaned = CleanPage(html);
        ASSERT_TRUE(cleaned.has_value());
        // On a mismatch the rewritten page is printed.
        EXPECT_EQ(Document(cleaned->html), Document(html)) << cleaned->html.toStdString();
    }
}

// The cases set out the rewrite's rules. Elements close where the next one implies it, and cells
// get a row and table around them. Table and list parts outside their parent are dropped but their
// text is kept. Empty elements are written self-closed. Attributes are lowercased and
// double-quoted, bad names are dropped, and an & in a value is escaped again. Spans outside a
// table vanish; inside one they are clamped to 256 or dropped when not plain numbers. A stray <
// becomes &lt;, scripts go with their text, and an attribute left open empties the page.
TEST(HelpPage, RewritesIntoWellFormedHtml)
{
    const struct {
        const char* page;
        const char* written;
    } cases[] = {
        {"<p>a<p>b", "<p>a</p><p>b</p>"},
        {"<p><b>a<p>b", "<p><b>a</b></p><p>b</p>"},
        // Qt would take the inner paragraph out of the outer one.
        {"<p><div><p>x</div>y", "<p><div><div>x</div></div>y</p>"},
        {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        {"<table><td>x", "<table><tr><td>x</td></tr></table>"},
        {"<table><tr><td>a<td>b<tr><td>c", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
        {"<dd>outside<dl><dt>t<div><dd>d", "outside<dl><dt>t<div></div></dt><dd>d</dd></dl>"},
        {"<td>no table</td><tr>", "no table"},
        {"<head><title>t</title><body>x", "<head><title>t</title></head><body>x</body>"},
        {"a<br>b<img src=x.png><hr>", "a<br />b<img src=\"x.png\" /><hr />"},
        {"<a href='a&amp;b' title=\"say &quot;hi&quot;\" name=x>",
         "<a href=\"a&amp;amp;b\" title=\"say &quot;hi&quot;\" name=\"x\"></a>"},
        {"<p onclick=\"x\" BAD=1 =2 9a=3 q>", "<p onclick=\"x\" bad=\"1\" q></p>"},
        {"<td colspan=1000000>x", "x"},
        {"<table><tr><td colspan=1000000 rowspan=\"2\">x",
         "<table><tr><td colspan=\"256\" rowspan=\"2\">x</td></tr></table>"},
        {"<table><tr><td colspan=\"1&#48;\" rowspan=-1>x", "<table><tr><td>x</td></tr></table>"},
        {"a < b <= c <3", "a &lt; b &lt;= c &lt;3"},
        {"<!-- c -->x<!DOCTYPE html><?xml x?></ p>y<!-- open", "<!-- c -->x<!DOCTYPE html>y<!-- open-->"},
        {"<script>if (a<b) document.write('<p>')</script>z", "z"},
        {"<style>p > b { x: y } a<b {}</style>", "<style>p > b { x: y } a&lt;b {}</style>"},
        {"<title>a <b>c</b></title>", "<title>a &lt;b>c&lt;/b></title>"},
        {"<blink>x</blink><qt type=detail>y</qt>", "xy"},
        {"<b>x</i></b></b>y", "<b>x</b>y"},
        {"<p title=\"never closed", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::optional<help::Page> cleaned = CleanPage(QString::fromUtf8(c.page));
        ASSERT_TRUE(cleaned.has_value());
        EXPECT_EQ(cleaned->html, QString::fromUtf8(c.written));
        // What was written passes unchanged.
        const std::optional<help::Page> again = CleanPage(cleaned->html);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->html, cleaned->html);
    }
}

TEST(HelpPage, PagesTooLargeOrTooDeepAreRefused)
{
    const QString table = QStringLiteral("<table><tr><td>");
    const QString tableEnd = QStringLiteral("</td></tr></table>");
    // A binary tree of tables: each cell holds the next level.
    const std::function<QString(int)> tree = [&](int depth) -> QString {
        if (depth == 0)
            return QStringLiteral("x");
        const QString inner = tree(depth - 1);
        // Both cells hold the same subtree, so tree(d) holds 2^d − 1 tables and 2^d copies of "x":
        // 15 tables at depth 4 and 127 at depth 7.
        return QStringLiteral("<table><tr><td>") + inner + QStringLiteral("</td><td>") + inner + tableEnd;
    };
    const QString longText = Repeat(QStringLiteral("текст "), 16000);  // 96,000 characters
    // Each limit constant is tried at its value and one past it. In the second row, the 100 cells
    // start after the 200 columns still held by the rowspans above, so the row reaches column 300
    // with only 100 cells. 4,000 rows of 256 columns make 1,024,000 cells.
    const struct {
        const char* what;
        QString page;
        bool shown;
    } cases[] = {
        {"3,000 nested tables", Nested(table, tableEnd, 3000), false},
        {"tables nested to the limit", Nested(table, tableEnd, help::kMaxTableNesting), true},
        {"one table more", Nested(table, tableEnd, help::kMaxTableNesting + 1), false},
        {"unclosed tables", Repeat(table, 20), false},
        {"elements open to the limit", Repeat(QStringLiteral("<b>"), help::kMaxPageDepth), true},
        {"one element more", Repeat(QStringLiteral("<b>"), help::kMaxPageDepth + 1), false},
        {"30,000 unclosed elements", Repeat(QStringLiteral("<i>"), 30000), false},
        {"nested lists", Nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 40), false},
        {"a wide tree of tables four deep", tree(4), true},
        {"a tree of tables seven deep", tree(7), false},
        {"long text two tables deep", Nested(table, tableEnd, 2, longText), true},
        {"long text six tables deep", Nested(table, tableEnd, 6, longText), false},
        {"as many columns as allowed",
         QStringLiteral("<table><tr>") + Repeat(QStringLiteral("<td>x"), help::kMaxTableColumns), true},
        {"a column more", QStringLiteral("<table><tr>") + Repeat(QStringLiteral("<td>x"), help::kMaxTableColumns + 1),
         false},
        {"columns pushed out by cells above",
         QStringLiteral("<table><tr>") + Repeat(QStringLiteral("<td rowspan=9>x"), 200) + QStringLiteral("<tr>") +
             Repeat(QStringLiteral("<td>y"), 100),
         false},
        {"a grid of more than a million cells",
         QStringLiteral("<table>") + Repeat(QStringLiteral("<tr><td colspan=256>"), 4000), false},
        {"universal style rules over many elements",
         QStringLiteral("<style>") + Repeat(QStringLiteral("*{color:red}"), 60) + QStringLiteral("</style>") +
             Repeat(QStringLiteral("<b>x</b>"), 16000),
         false},
        {"a word of 60,000 letters", Repeat(QStringLiteral("x"), 60000), true},
        {"a word of 128,000 letters", Repeat(QStringLiteral("x"), 128000), false},
        {"a table of cells spanning all columns", QStringLiteral("<table><tr><td colspan=256>x</td></tr></table>"),
         true},
        {"fifty such tables", Repeat(QStringLiteral("<table><tr><td colspan=256>x</td></tr></table>"), 50), false},
        {"style rules to the limit",
         QStringLiteral("<style>") + Repeat(QStringLiteral("p{}"), help::kMaxStyleRules) + QStringLiteral("</style>"),
         true},
        {"a style rule more",
         QStringLiteral("<style>") + Repeat(QStringLiteral("p{}"), help::kMaxStyleRules + 1) +
             QStringLiteral("</style>"),
         false},
    };
    // Only acceptance is checked here, not what the page is rewritten to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CleanPage(c.page).has_value(), c.shown);
    }
}

// Style sheets that a page loads may add rules only as far as matching them
// against every element of the page stays quick.
TEST(HelpPage, StyleSheetsLoadedByAPageHaveABudget)
{
    // A page with no style rules and few elements is left the full kMaxStyleRules.
    const std::optional<help::Page> small = CleanPage(u"<p>x</p>");
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->StyleRulesLeft(), help::kMaxStyleRules);

    const std::optional<help::Page> large = CleanPage(QStringLiteral("<style>p{} b{}</style>") +
                                                      Repeat(QStringLiteral("<b>x</b>"), 2999));
    ASSERT_TRUE(large.has_value());
    // 2,999 b elements bring the element count to 3,000, and the style element holds two rules.
    EXPECT_EQ(large->elements, 3000);
    EXPECT_EQ(large->styleRules, 2);
    // The budget is the allowed work divided among the page's elements, less the rules the page
    // already has.
    EXPECT_EQ(large->StyleRulesLeft(), help::kMaxStyleWork / 3000 - 2);

    // 30 rules over 9,999 b elements leave no rules to add.
    const std::optional<help::Page> full = CleanPage(QStringLiteral("<style>") + Repeat(QStringLiteral("p{}"), 30) +
                                                     QStringLiteral("</style>") +
                                                     Repeat(QStringLiteral("<b>x</b>"), 9999));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->StyleRulesLeft(), 0);
}

TEST(HelpPage, StoredPagesAreDecodedAndSizeChecked)
{
    // The same text is stored three ways. PreparePage must find the encoding from the byte order
    // mark or from the charset the page names. Padding with spaces to exactly kMaxPageBytes
    // passes, and one byte more is refused, so the limit counts stored bytes.
    const QString text = QStringLiteral("<p>Пасьянс «Зюрвень»</p>");
    // The byte order mark is the only encoding hint the UTF-16 case carries.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder cp1251("windows-1251");
    ASSERT_TRUE(cp1251.isValid());
    const QByteArray meta("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    const struct {
        const char* what;
        QByteArray stored;
        bool shown;
    } cases[] = {
        {"UTF-8", text.toUtf8(), true},
        {"UTF-16 with a byte order mark", utf16.encode(text), true},
        {"Windows-1251 named by the page", meta + QByteArray(cp1251.encode(text)), true},
        {"as large as allowed", text.toUtf8() + QByteArray(help::kMaxPageBytes - text.toUtf8().size(), ' '), true},
        {"a byte larger", text.toUtf8() + QByteArray(help::kMaxPageBytes - text.toUtf8().size() + 1, ' '), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<help::Page> page = PreparePage(c.stored);
        // ASSERT_EQ stops the test at the first case whose acceptance is wrong.
        ASSERT_EQ(page.has_value(), c.shown);
        if (page) {
            // The text must survive decoding, whatever encoding it was stored in.
            EXPECT_TRUE(page->html.contains(QStringLiteral("Пасьянс «Зюрвень»")));
        }
    }
}

// Lengths that make Qt's layout overflow its coordinates and loop for ever,
// and pages whose lines would add up to such lengths, are refused before
// anything is laid out. The same kinds of values at sane sizes pass.
TEST(HelpLayoutCheck, NumbersTheLayoutCannotTakeAreRefused)
{
    // Letters of 300 px at ten times their height make lines of about 3,000 px, so 5,000 of them
    // come to some 15 million px, though each value alone is sane.
    const QString manyLines = QStringLiteral("<p style=\"font-size: 300px; line-height: 1000%\">") +
        Repeat(QStringLiteral("x<br>"), 5000) + QStringLiteral("</p>");
    const struct {
        const char* what;
        QString page;
        bool fits;
    } cases[] = {
        {"a plain page", QStringLiteral("<h1>Правила</h1><p>Текст</p>"), true},
        {"sane table numbers",
         QStringLiteral("<table border=1 cellpadding=4 cellspacing=2 width=\"100%\"><tr><td style=\"padding: 5px\" "
                        "width=\"30%\">x</td></tr></table>"),
         true},
        {"cell padding 10^9", QStringLiteral("<table cellpadding=1000000000><tr><td>x</table>"), false},
        {"cell spacing 10^9", QStringLiteral("<table cellspacing=1000000000><tr><td>x</table>"), false},
        {"padding of a cell 10^9 px", QStringLiteral("<table><tr><td style=\"padding:1000000000px\">x</table>"), false},
        {"table margin 10^8 px", QStringLiteral("<table style=\"margin:100000000px\"><tr><td>x</table>"), false},
        {"table border 10^8", QStringLiteral("<table border=100000000><tr><td>x</table>"), false},
        {"table width 10^9 %", QStringLiteral("<table width=\"1000000000%\"><tr><td>x</table>"), false},
        {"column width 10^9 px", QStringLiteral("<table><tr><td width=1000000000>x</table>"), false},
        {"paragraph margin 10^9 px", QStringLiteral("<p style=\"margin-left:1000000000px\">x</p>"), false},
        {"indent 10^9 px", QStringLiteral("<p style=\"text-indent:1000000000px\">x</p>"), false},
        {"letters 10^6 px high", QStringLiteral("<p style=\"font-size:1000000px\">x</p>"), false},
        {"letter spacing 10^9 px", QStringLiteral("<p style=\"letter-spacing:1000000000px\">xy</p>"), false},
        {"word spacing 10^9 px", QStringLiteral("<p style=\"word-spacing:1000000000px\">x y</p>"), false},
        {"line height 10^9 %", QStringLiteral("<p style=\"line-height:1000000000%\">x<br>y</p>"), false},
        {"picture 10^9 px wide", QStringLiteral("<img src=\"a.png\" width=1000000000 height=10>"), false},
        {"paragraph indented 10^5 levels", QStringLiteral("<p style=\"-qt-block-indent: 100000\">x</p>"), false},
        {"list indented 100 levels", QStringLiteral("<ul style=\"-qt-list-indent: 100\"><li>x</ul>"), false},
        {"list indented 7 levels", QStringLiteral("<ul style=\"-qt-list-indent: 7\"><li>x</ul>"), true},
        {"5,000 lines of 300 px at ten times their height", manyLines, false},
        {"5,000 lines of plain text", Repeat(QStringLiteral("x<br>"), 5000), true},
    };
    // Each page must first pass CleanPage, so a false result comes from FitsLayout alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<help::Page> page = CleanPage(c.page);
        ASSERT_TRUE(page.has_value());
        QTextDocument document;
        document.setHtml(page->html);
        // FitsLayout judges the document Qt built from the page, not the HTML text.
        EXPECT_EQ(help::FitsLayout(document), c.fits);
    }
}

}  // namespace
}  // namespace zyurven
