// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPage.h"

#include <QLatin1StringView>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <vector>

namespace zyurven::help {

namespace {

// What an element is to Qt's rich text, as far as the shape of the tree goes.
enum Trait : unsigned {
    kVoid = 1u << 0,   // never holds anything
    kBlock = 1u << 1,  // a block: a new paragraph does not close what lies beyond it
    kTable = 1u << 2,
    kSection = 1u << 3,  // thead, tbody, tfoot
    kRow = 1u << 4,
    kCell = 1u << 5,
    kRawText = 1u << 6,  // holds text only, up to its end tag
    kDropped = 1u << 7,  // left out with everything it holds
};

// One entry of the element table: the name written to the output and its Trait bits.
struct Element {
    const char* name;
    unsigned traits;
};

// The elements Qt's rich text knows, sorted by name. Any other element is
// left out and what it holds is kept.
constexpr std::array kElements{
    Element{"a", 0},
    Element{"address", 0},
    Element{"b", 0},
    Element{"big", 0},
    Element{"blockquote", kBlock},
    Element{"body", kBlock},
    Element{"br", kVoid},
    Element{"caption", kBlock},
    Element{"center", kBlock},
    Element{"cite", 0},
    Element{"code", 0},
    Element{"dd", kBlock},
    Element{"dfn", 0},
    Element{"div", kBlock},
    Element{"dl", kBlock},
    Element{"dt", kBlock},
    Element{"em", 0},
    Element{"font", 0},
    Element{"h1", kBlock},
    Element{"h2", kBlock},
    Element{"h3", kBlock},
    Element{"h4", kBlock},
    Element{"h5", kBlock},
    Element{"h6", kBlock},
    Element{"head", 0},
    Element{"hr", kVoid | kBlock},
    Element{"html", 0},
    Element{"i", 0},
    Element{"img", kVoid},
    Element{"kbd", 0},
    Element{"li", kBlock},
    Element{"link", kVoid},
    Element{"meta", kVoid},
    Element{"nobr", 0},
    Element{"ol", kBlock},
    Element{"p", kBlock},
    Element{"pre", kBlock},
    Element{"s", 0},
    Element{"samp", 0},
    Element{"script", kDropped | kRawText},
    Element{"small", 0},
    Element{"span", 0},
    Element{"strong", 0},
    Element{"style", kRawText},
    Element{"sub", 0},
    Element{"sup", 0},
    Element{"table", kTable},
    Element{"tbody", kSection},
    Element{"td", kCell | kBlock},
    Element{"tfoot", kSection},
    Element{"th", kCell | kBlock},
    Element{"thead", kSection},
    Element{"title", kRawText},
    Element{"tr", kRow},
    Element{"tt", 0},
    Element{"u", 0},
    Element{"ul", kBlock},
    Element{"var", 0},
};

// A binary search, so kElements must stay sorted by name in byte order, or lookups miss. The names
// passed in are the lower-cased ones from Name(), which match the table's lower-case entries.
const Element* Find(QStringView name)
{
    const auto found = std::lower_bound(kElements.begin(), kElements.end(), name,
                                        [](const Element& e, QStringView n) { return QLatin1StringView(e.name) < n; });
    if (found == kElements.end() || QLatin1StringView(found->name) != name)
        return nullptr;
    return &*found;
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNameChar(QChar c)
{
    // The characters a tag or attribute name may hold after its first letter.
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

bool IsSpace(QChar c)
{
    return c.isSpace();
}

// The grid of one table, filled row by row as HTML lays out cells that span
// several rows or columns.
struct Grid {
    // A cell with rowspan 3 sets its columns to 3. Each ending row takes one off, so the next two
    // rows skip those columns when placing cells.
    std::vector<int> rowsLeft;  // per column: rows still taken by a cell above
    int column = 0;
    int columns = 0;
    qint64 rows = 0;
};

// One element still open in the output, innermost last.
struct Open {
    const Element* element;  // as written out
    QString name;            // as the page names it, matched by end tags
    int grid;                // the grid of the table it belongs to, or -1
};

// Reads a page in one pass and writes HTML whose tree Qt's parser will not reshape. Along the way
// it counts the elements, style rules and estimated layout work. Any limit it passes clears ok_
// and ends the reading, and the whole page is then refused.
class Cleaner {
public:
    // Escapes such as &lt; and the closing tags added at the end make the output longer than the
    // input, so a quarter more is reserved.
    explicit Cleaner(QStringView html) : in_(html) { out_.reserve(html.size() + html.size() / 4 + 64); }

    std::optional<Page> Run()
    {
        while (ok_ && at_ < in_.size()) {
            if (in_[at_] == u'<')
                Markup();
            else
                Text();
        }
        // Elements the page left open are closed, so the output is balanced.
        while (ok_ && !open_.empty())
            CloseTop();
        // Style rules and elements are multiplied, since each rule may have to be matched against
        // each element. A page without elements counts as one element.
        if (ok_ && qint64(styleRules_) * std::max<qint64>(1, elements_) > kMaxStyleWork)
            Refuse();
        if (!ok_)
            return std::nullopt;
        return Page{std::move(out_), elements_, styleRules_};
    }

private:
    // ---- reading ----

    void Text()
    {
        // Text up to the next '<' is copied as it stands, entities included.
        const qsizetype end = in_.indexOf(u'<', at_);
        const QStringView text = in_.sliced(at_, (end < 0 ? in_.size() : end) - at_);
        out_ += text;
        CountText(text);
        at_ += text.size();
    }

    void Markup()
    {
        // When '<' is the last character, `next` is the null QChar, and the final branch writes it
        // as text.
        const QChar next = at_ + 1 < in_.size() ? in_[at_ + 1] : QChar();
        if (next == u'!') {
            // Comments and declarations are passed on as they are: Qt skips
            // them, and the blanks after them, itself.
            if (in_.sliced(at_).startsWith(u"<!--")) {
                // A comment the page never ends takes the rest of the page, and "-->" is still
                // written, so the output's comment is closed.
                const qsizetype end = in_.indexOf(u"-->", at_ + 4);
                const qsizetype stop = end < 0 ? in_.size() : end;
                out_ += in_.sliced(at_, stop - at_);
                out_ += u"-->";
                at_ = end < 0 ? in_.size() : end + 3;
            } else {
                const qsizetype end = in_.indexOf(u'>', at_);
                const qsizetype stop = end < 0 ? in_.size() : end;
                out_ += in_.sliced(at_, stop - at_);
                out_ += u'>';
                at_ = end < 0 ? in_.size() : end + 1;
            }
        } else if (next == u'?') {
            // Processing instructions are left out, up to and including the next '>'.
            SkipPast(u'>');
        } else if (next == u'/') {
            // An end tag; "</" without a name after it is left out whole.
            at_ += 2;
            const QString name = at_ < in_.size() && IsAsciiLetter(in_[at_]) ? Name() : QString();
            SkipPast(u'>');
            EndTag(name);
        } else if (IsAsciiLetter(next)) {
            ++at_;
            StartTag();
        } else {
            // A '<' that starts no tag, as in "a < b", is escaped so Qt reads it as text.
            out_ += u"&lt;";
            CountText(u"&lt;");
            ++at_;
        }
    }

    // When `c` never comes, reading ends at the end of the page.
    void SkipPast(QChar c)
    {
        const qsizetype end = in_.indexOf(c, at_);
        at_ = end < 0 ? in_.size() : end + 1;
    }

    QString Name()
    {
        const qsizetype start = at_;
        while (at_ < in_.size() && IsNameChar(in_[at_]))
            ++at_;
        // Names are lower-cased so element lookup and end-tag matching ignore case.
        return in_.sliced(start, at_ - start).toString().toLower();
    }

    void SkipSpace()
    {
        while (at_ < in_.size() && IsSpace(in_[at_]))
            ++at_;
    }

    struct Attribute {
        QString name;
        // A view into the page, valid only while the input text lives.
        QStringView value;
        bool hasValue;
        bool singleQuoted;
    };

    // Reads the attributes up to and past the closing '>'. False when the
    // page ends inside the tag.
    bool Attributes(std::vector<Attribute>& attributes)
    {
        for (;;) {
            SkipSpace();
            if (at_ >= in_.size())
                return false;
            const QChar c = in_[at_];
            if (c == u'>') {
                ++at_;
                return true;
            }
            // A '/' between attributes is skipped, so that "<br/>" and "<img src=x />" read as
            // plain tags.
            if (c == u'/') {
                ++at_;
                continue;
            }
            const qsizetype nameStart = at_;
            ++at_;
            while (at_ < in_.size() && !IsSpace(in_[at_]) && in_[at_] != u'/' && in_[at_] != u'>' && in_[at_] != u'=')
                ++at_;
            Attribute attribute{in_.sliced(nameStart, at_ - nameStart).toString().toLower(), {}, false, false};
            SkipSpace();
            if (at_ < in_.size() && in_[at_] == u'=') {
                ++at_;
                SkipSpace();
                if (at_ >= in_.size())
                    return false;
                attribute.hasValue = true;
                const QChar quote = in_[at_];
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype end = in_.indexOf(quote, at_ + 1);
                    // A quote that is never closed counts as the page ending inside the tag.
                    if (end < 0)
                        return false;
                    attribute.value = in_.sliced(at_ + 1, end - at_ - 1);
                    attribute.singleQuoted = quote == u'\'';
                    at_ = end + 1;
                } else {
                    const qsizetype start = at_;
                    // An unquoted value runs to a blank or '>', so a '/' stays in it, as in
                    // href=a/b.
                    while (at_ < in_.size() && !IsSpace(in_[at_]) && in_[at_] != u'>')
                        ++at_;
                    attribute.value = in_.sliced(start, at_ - start);
                }
            }
            attributes.push_back(std::move(attribute));
        }
    }

    // The text of a style sheet or title, up to its end tag.
    QStringView RawText(const QString& name)
    {
        // The search ignores case and leaves at_ on the end tag itself. The main loop then reads
        // that end tag and closes the element. When no end tag comes, the text runs to the end of
        // the page.
        const QString endTag = QStringLiteral("</") + name;
        qsizetype stop = in_.size();
        for (qsizetype from = at_;;) {
            const qsizetype found = in_.indexOf(endTag, from, Qt::CaseInsensitive);
            if (found < 0)
                break;
            const qsizetype after = found + endTag.size();
            if (after < in_.size() && IsNameChar(in_[after])) {
                from = after;  // "</styles" does not end "style"
                continue;
            }
            stop = found;
            break;
        }
        const QStringView text = in_.sliced(at_, stop - at_);
        at_ = stop;
        return text;
    }

    // ---- the tree ----

    void StartTag()
    {
        const QString name = Name();
        std::vector<Attribute> attributes;
        if (!Attributes(attributes)) {
            at_ = in_.size();  // a tag the page never finishes is left out
            return;
        }
        const Element* element = Find(name);
        // Only the tag of an unknown element is left out. The text after it is read on as usual,
        // so what it holds is kept.
        if (element == nullptr)
            return;
        if (element->traits & kRawText) {
            const QStringView text = RawText(name);
            // A script's text has already been read past, and no tag is written. Its end tag then
            // matches no open element and is ignored.
            if (element->traits & kDropped)
                return;
            if (QLatin1StringView(element->name) == "style") {
                // The rules are counted even when Place later leaves the element out.
                styleRules_ += StyleRuleCount(text);
                if (styleRules_ > kMaxStyleRules)
                    return Refuse();
            }
            if (!Place(element))
                return;
            Push(element, name, attributes);
            const qsizetype before = out_.size();
            // Every '<' in the raw text is escaped so Qt's parser cannot find a tag inside it. A
            // title holding "</p>" becomes "&lt;/p>".
            for (const QChar c : text) {
                if (c == u'<')
                    out_ += u"&lt;";
                else
                    out_ += c;
            }
            CountCharacters(out_.size() - before);
            return;
        }
        if (!Place(element))
            return;
        if (element->traits & kVoid) {
            WriteStartTag(element, attributes, true);
            return;
        }
        // Paragraphs never lie inside paragraphs: Qt would move the inner
        // one out and the tree would no longer be the one measured here.
        if (QLatin1StringView(element->name) == "p" && Has("p"))
            element = Find(u"div");
        Push(element, name, attributes);
    }

    // Closes what Qt's parser would close before `element` opens, and opens
    // what a table cell needs around it. False when the element is left out
    // (the context it belongs in is missing) or the page was refused.
    bool Place(const Element* element)
    {
        // Each branch copies a closing rule of Qt's parser, so that the tree written out is the
        // one counted here.
        const QLatin1StringView name(element->name);
        if (name == "p") {
            // A new paragraph ends one that is still open around inline elements.
            qsizetype i = qsizetype(open_.size()) - 1;
            // A search for the nearest open block. Only when that block is a paragraph is it
            // closed, together with the inline elements inside it.
            while (i >= 0 && !(open_[size_t(i)].element->traits & kBlock))
                --i;
            if (i >= 0 && QLatin1StringView(open_[size_t(i)].element->name) == "p")
                CloseTo(i);
        } else if (name == "li") {
            if (!open_.empty() && QLatin1StringView(open_.back().element->name) == "li")
                CloseTop();
        } else if (name == "body") {
            while (!open_.empty() && QLatin1StringView(open_.back().element->name) == "head")
                CloseTop();
        } else if (name == "dd" || name == "dt") {
            const qsizetype list = Nearest([](const Element* e) { return QLatin1StringView(e->name) == "dl"; });
            if (list < 0)
                return false;
            // Everything above the dl is closed, such as the previous dt or dd.
            CloseTo(list + 1);
        } else if (element->traits & kRow) {
            const qsizetype table = Nearest([](const Element* e) { return (e->traits & (kTable | kSection)) != 0; });
            if (table < 0)
                return false;
            CloseTo(table + 1);
        } else if (element->traits & kSection || name == "caption") {
            const qsizetype table = Nearest([](const Element* e) { return (e->traits & kTable) != 0; });
            if (table < 0)
                return false;
            CloseTo(table + 1);
        } else if (element->traits & kCell) {
            const qsizetype row = Nearest(
                [](const Element* e) { return (e->traits & (kRow | kTable | kSection)) != 0; });
            if (row < 0)
                return false;
            CloseTo(row + 1);
            // A cell written straight into a table or section gets a row opened around it, so that
            // it still lands in a row of the grid.
            if (!(open_.back().element->traits & kRow))
                Push(Find(u"tr"), QStringLiteral("tr"), {});
        }
        // Closing and opening elements may have refused the page, so ok_ is returned rather than
        // true.
        return ok_;
    }

    template <typename Predicate>
    qsizetype Nearest(Predicate matches) const
    {
        for (qsizetype i = qsizetype(open_.size()) - 1; i >= 0; --i) {
            if (matches(open_[size_t(i)].element))
                return i;
        }
        return -1;
    }

    bool Has(const char* name) const
    {
        return Nearest([name](const Element* e) { return QLatin1StringView(e->name) == QLatin1StringView(name); }) >= 0;
    }

    void Push(const Element* element, const QString& name, const std::vector<Attribute>& attributes)
    {
        // An element belongs to the grid of its parent. A table starts a new grid. grids_ never
        // shrinks, so the indexes kept in open_ stay valid.
        int grid = open_.empty() ? -1 : open_.back().grid;
        if (element->traits & kTable) {
            if (++tableNesting_ > kMaxTableNesting)
                return Refuse();
            grid = int(grids_.size());
            grids_.emplace_back();
        }
        open_.push_back(Open{element, name, grid});
        if (open_.size() > size_t(kMaxPageDepth))
            return Refuse();
        WriteStartTag(element, attributes, false);
        if (element->traits & kRow && grid >= 0)
            StartRow(grids_[size_t(grid)]);
        if (element->traits & kCell && grid >= 0)
            PlaceCell(grids_[size_t(grid)], attributes);
    }

    void CloseTop()
    {
        // The end tag uses the name that was written, not the page's, so a paragraph rewritten as
        // div is closed with </div>.
        const Open top = std::move(open_.back());
        open_.pop_back();
        out_ += u"</";
        out_ += QLatin1StringView(top.element->name);
        out_ += u'>';
        if (top.element->traits & kTable)
            --tableNesting_;
        if (top.element->traits & kRow && top.grid >= 0)
            EndRow(grids_[size_t(top.grid)]);
    }

    // Closes every open element from position `keep` on.
    void CloseTo(qsizetype keep)
    {
        while (qsizetype(open_.size()) > keep)
            CloseTop();
    }

    // The page's own name is matched, so "</p>" closes a p that was written as div. Elements
    // opened inside the match are closed with it. An end tag that matches nothing is dropped.
    void EndTag(const QString& name)
    {
        if (name.isEmpty())
            return;
        for (qsizetype i = qsizetype(open_.size()) - 1; i >= 0; --i) {
            if (open_[size_t(i)].name == name) {
                CloseTo(i);
                return;
            }
        }
    }

    // ---- tables ----

    void StartRow(Grid& grid)
    {
        grid.column = 0;
        ++grid.rows;
        CheckGrid(grid);
    }

    void EndRow(Grid& grid)
    {
        for (int& left : grid.rowsLeft) {
            if (left > 0)
                --left;
        }
    }

    static int SpanOf(const std::vector<Attribute>& attributes, QLatin1StringView name)
    {
        int span = 1;
        for (const Attribute& attribute : attributes) {
            if (attribute.name == name)
                span = SpanValue(attribute.value).value_or(span);
        }
        return span;
    }

    // A span as the page states it, kept within the limits; nothing when it
    // is no plain number.
    static std::optional<int> SpanValue(QStringView value)
    {
        value = value.trimmed();
        // At most nine digits keeps number * 10 within int, since 999,999,999 is under 2^31. The
        // clamp makes "0" a span of 1.
        if (value.isEmpty() || value.size() > 9)
            return std::nullopt;
        int number = 0;
        for (const QChar c : value) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // "  05 " is trimmed and becomes 5.
            number = number * 10 + (c.unicode() - u'0');
        }
        return std::clamp(number, 1, kMaxTableColumns);
    }

    void PlaceCell(Grid& grid, const std::vector<Attribute>& attributes)
    {
        const int columns = SpanOf(attributes, QLatin1StringView("colspan"));
        const int rows = SpanOf(attributes, QLatin1StringView("rowspan"));
        // Columns still taken by cells of earlier rows are passed over first.
        while (grid.column < int(grid.rowsLeft.size()) && grid.rowsLeft[size_t(grid.column)] > 0)
            ++grid.column;
        if (grid.column + columns > kMaxTableColumns)
            return Refuse();
        if (grid.column + columns > int(grid.rowsLeft.size()))
            grid.rowsLeft.resize(size_t(grid.column) + size_t(columns), 0);
        // std::max keeps the longer of a span already there and the new one.
        for (int c = grid.column; c < grid.column + columns; ++c)
            grid.rowsLeft[size_t(c)] = std::max(grid.rowsLeft[size_t(c)], rows);
        grid.column += columns;
        grid.columns = std::max(grid.columns, grid.column);
        CheckGrid(grid);
        // Each column of a cell costs 100, tripled for each table level past the first. A colspan
        // of 2 three tables deep costs 200 × 9 = 1800.
        qint64 work = qint64{100} * columns;
        for (int level = 1; level < tableNesting_; ++level)
            work *= 3;
        AddWork(work);
    }

    void CheckGrid(const Grid& grid)
    {
        if (grid.rows * grid.columns > kMaxTableGrid)
            Refuse();
    }

    // ---- writing ----

    void WriteStartTag(const Element* element, const std::vector<Attribute>& attributes, bool empty)
    {
        // Each element written counts toward the style work checked at the end.
        ++elements_;
        out_ += u'<';
        out_ += QLatin1StringView(element->name);
        for (const Attribute& attribute : attributes)
            WriteAttribute(element, attribute);
        out_ += empty ? u" />" : u">";
    }

    void WriteAttribute(const Element* element, const Attribute& attribute)
    {
        const QString& name = attribute.name;
        // An attribute whose name does not start with a letter, or holds other characters, is left
        // out with its value.
        if (name.isEmpty() || !IsAsciiLetter(name[0]) ||
            !std::all_of(name.begin(), name.end(), [](QChar c) { return IsNameChar(c); }))
            return;
        if ((element->traits & kCell) && (name == u"colspan" || name == u"rowspan")) {
            const std::optional<int> span = SpanValue(attribute.value);
            if (!span)
                return;
            // A span is written in its clamped, plain form, or left out when it is no number.
            out_ += QStringLiteral(" %1=\"%2\"").arg(name).arg(*span);
            return;
        }
        out_ += u' ';
        out_ += name;
        if (!attribute.hasValue)
            return;
        out_ += u"=\"";
        // Every value is written in double quotes, so a '"' inside it must become &quot;.
        for (const QChar c : attribute.value) {
            if (c == u'"')
                out_ += u"&quot;";
            else if (c == u'&' && attribute.singleQuoted)
                out_ += u"&amp;";  // Qt reads entities only outside single quotes
            else
                out_ += c;
        }
        out_ += u'"';
    }

    // ---- limits ----

    // Text that is shown. A line can break only at a blank: the longer a run
    // without one, the more each of its characters costs.
    void CountText(QStringView text)
    {
        qint64 work = 0;
        for (const QChar c : text) {
            // run_ carries over between calls, so a run of non-blanks continues across tags. In a
            // run of 20,000, characters from the 8192nd on cost 2 and from the 16,384th on cost 3.
            run_ = IsSpace(c) ? 0 : run_ + 1;
            work += 1 + run_ / 8192;
        }
        // Text three tables deep is shifted by 2, so it costs four times as much.
        AddWork(work << Doublings());
    }

    // Text that is not shown (style sheets, titles).
    void CountCharacters(qsizetype characters) { AddWork(qint64(characters) << Doublings()); }

    // One doubling for each table level past the first.
    int Doublings() const { return tableNesting_ > 1 ? tableNesting_ - 1 : 0; }

    void AddWork(qint64 work)
    {
        work_ += work;
        if (work_ > kMaxLayoutWork)
            Refuse();
    }

    // Moving at_ to the end stops every reading loop.
    void Refuse()
    {
        ok_ = false;
        at_ = in_.size();
    }

    QStringView in_;
    qsizetype at_ = 0;
    QString out_;
    std::vector<Open> open_;
    std::vector<Grid> grids_;
    int tableNesting_ = 0;
    int styleRules_ = 0;
    qint64 elements_ = 0;
    qint64 run_ = 0;
    qint64 work_ = 0;
    bool ok_ = true;
};

}  // namespace

// The rules still allowed: the style work budget divided among the page's elements, less the rules
// it already has. The result is kept between 0 and what kMaxStyleRules leaves.
int Page::StyleRulesLeft() const
{
    const qint64 left = kMaxStyleWork / std::max<qint64>(1, elements) - styleRules;
    return int(std::clamp<qint64>(left, 0, kMaxStyleRules - styleRules));
}

std::optional<Page> PreparePage(QByteArrayView stored)
{
    // The size is checked on the stored bytes, before any decoding.
    if (stored.size() > kMaxPageBytes)
        return std::nullopt;
    // decoderForHtml reads a byte order mark or a meta charset. When that names an encoding Qt
    // does not support, the decoder is invalid, and UTF-8 is used instead.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(stored);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(stored);
    return CleanPage(text);
}

std::optional<Page> CleanPage(QStringView html)
{
    return Cleaner(html).Run();
}

int StyleRuleCount(QStringView css)
{
    // Each '{' counts as one rule, so "p{} a{}" gives 2. The count is capped one past the limit:
    // that is enough to pass it, and the cast to int stays in range.
    return int(std::min<qsizetype>(css.count(u'{'), kMaxStyleRules + 1));
}

}  // namespace zyurven::help
