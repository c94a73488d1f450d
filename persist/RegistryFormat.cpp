// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/RegistryFormat.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/FlushToDisk.h"

namespace zyurven {

namespace {

// The root key names in the spelling written out: CanonicalRoot matches them ignoring case and
// answers this spelling, and WriteRegistryExport accepts no other.
constexpr QStringView kRoots[] = {
    u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE", u"HKEY_USERS", u"HKEY_CURRENT_CONFIG",
};

// These numbers appear in "hex(N):" lists, except that kRegBinary is written as plain "hex:".
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegExpandSz = 2;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

// The canonical spelling of a root key name, or nothing.
std::optional<QString> CanonicalRoot(QStringView name)
{
    for (QStringView root : kRoots) {
        if (name.compare(root, Qt::CaseInsensitive) == 0)
            return root.toString();
    }
    return std::nullopt;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

void SkipBlanks(QStringView text, qsizetype& pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

// Reads a quoted text starting at `pos` (on the opening quote); on success
// `pos` is just past the closing quote.
bool ReadQuoted(QStringView text, qsizetype& pos, QString& out, QString& why)
{
    out.clear();
    ++pos;  // the opening quote
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == u'"')
            return true;
        if (c == u'\\') {
            if (pos == text.size())
                break;
            const QChar escaped = text[pos++];
            if (escaped != u'\\' && escaped != u'"') {
                why = QStringLiteral("unknown escape \\%1").arg(escaped);
                return false;
            }
            out += escaped;
        } else {
            out += c;
        }
    }
    why = QStringLiteral("unterminated quoted text");
    return false;
}

// "1a" -> 0x1a for 1..maxDigits hex digits, nothing else.
std::optional<uint32_t> ParseHex(QStringView digits, int maxDigits)
{
    // With at most 8 digits the value fits a uint32_t, so the multiplication cannot overflow; no
    // sign, "0x" or blank is accepted.
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    uint32_t value = 0;
    for (QChar c : digits) {
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// The reverse of ReadQuoted: only backslash and quote are escaped, so the text reads back
// unchanged; line breaks pass through as they are, which is why WriteRegistryExport sends texts
// holding them to HexLine.
QString EscapeQuoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// Each UTF-16 unit is written low byte first; no terminator is added, though the reserve leaves
// room for the two zero bytes a caller appends.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xff);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// `prefix` + the bytes as regedit lists them: "hex(2):41,00,...", wrapped
// before column 80 with a trailing '\' and two blanks on the next line.
QString HexLine(const QString& prefix, const RawRegistryValue& raw)
{
    QString out = prefix;
    // The type goes in lowercase hex without padding: type 2 gives "hex(2):"; each byte is two
    // lowercase digits.
    out += raw.type == kRegBinary ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(raw.type, 0, 16);
    qsizetype column = out.size();
    for (qsizetype i = 0; i < raw.data.size(); ++i) {
        if (i > 0) {
            out += u',';
            ++column;
            // A byte moves to the next line once the comma has taken the column to 76 or more, so
            // a wrapped line, comma and backslash included, is at most 79 characters unless the
            // prefix alone is longer; the column restarts at 2 for the indent.
            if (column + 3 > 78) {
                out += QStringLiteral("\\\n  ");
                column = 2;
            }
        }
        out += QStringLiteral("%1").arg(uint8_t(raw.data[i]), 2, 16, QChar(u'0'));
        column += 2;
    }
    return out;
}

// UTF-16 when the text starts with its byte-order mark, else UTF-8.
QStringDecoder::Encoding TextEncoding(QByteArrayView text)
{
    if (text.startsWith("\xff\xfe"))
        return QStringDecoder::Utf16LE;
    if (text.startsWith("\xfe\xff"))
        return QStringDecoder::Utf16BE;
    return QStringDecoder::Utf8;
}

bool ComponentsLess(const QStringList& a, const QStringList& b)
{
    // Comparing component by component puts each key right before its subkeys: ["Foo"] <
    // ["Foo","Sub"] < ["Foo Bar"], whereas the joined texts would put "Foo Bar" before "Foo\Sub",
    // since a blank sorts before a backslash.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The lines of an export text, without their line ends; nothing, with `why`
// said, for a text too large or not in its encoding.
std::optional<QStringList> ExportLines(QByteArrayView text, QString& why)
{
    if (text.size() > kRegistryTextMaxSize) {
        why = QStringLiteral("the text is larger than %1 bytes").arg(kRegistryTextMaxSize);
        return std::nullopt;
    }
    const QStringDecoder::Encoding encoding = TextEncoding(text);
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);  // drops a leading BOM
    // The UTF-16 decoder lets a lone surrogate through; no text holds one.
    if (decoder.hasError() || !QStringView(decoded).isValidUtf16()) {
        why = QStringLiteral("the text is not %1").arg(QLatin1StringView(QStringDecoder::nameForEncoding(encoding)));
        return std::nullopt;
    }
    // Splitting on LF and dropping one trailing CR handles both line ends; a final line break
    // leaves an empty last line, which Parse skips.
    QStringList lines = decoded.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

// One pass over the lines of an export text: the header, then keys and
// their values. A failure names the line it stopped on (a hex list that goes
// on over lines: the last line read).
class ExportParser {
public:
    // Keeps a reference to the lines, which must outlive the parser. index_ is shared by Parse's
    // loop and HexData, which moves it over continuation lines so the loop goes on after them.
    explicit ExportParser(const QStringList& lines) : lines_(lines) {}

    // The values found, keyed by their QSettings paths; false at the first
    // line that is none of the above.
    bool Parse(QSettings::SettingsMap& found)
    {
        bool headerSeen = false;
        for (index_ = 0; index_ < lines_.size(); ++index_) {
            // Lines are trimmed, so indentation and trailing blanks never matter, and blank lines
            // are skipped anywhere, even before the header.
            const QStringView line = QStringView(lines_[index_]).trimmed();
            if (line.isEmpty())
                continue;
            if (!headerSeen) {
                if (line != QLatin1StringView(kRegistryExportHeader))
                    return Fail(HeaderMissing());
                headerSeen = true;
                continue;
            }
            // Comment lines count only after the header; a ';' line before it fails as a missing
            // header.
            if (line.startsWith(u';'))
                continue;
            if (!(line.startsWith(u'[') ? KeyLine(line) : ValueLine(line, found)))
                return false;
        }
        if (!headerSeen) {
            index_ = 0;
            return Fail(HeaderMissing());
        }
        return true;
    }

    // "line N: why" of the failure.
    const QString& Error() const { return error_; }

private:
    static QString HeaderMissing() { return QStringLiteral("the header \"%1\" is missing").arg(kRegistryExportHeader); }

    bool Fail(const QString& why)
    {
        // index_ counts from 0, hence index_ + 1; answering false lets callers write return
        // Fail(...).
        error_ = QStringLiteral("line %1: %2").arg(index_ + 1).arg(why);
        return false;
    }

    // "[HKEY_CURRENT_USER\SOFTWARE\...]": the key the next values belong to.
    bool KeyLine(QStringView line)
    {
        // The size test rejects "[]". A path starting with '-' is refused.
        if (!line.endsWith(u']') || line.size() < 3)
            return Fail(QStringLiteral("a key line must be [path]"));
        const QStringView path = line.sliced(1, line.size() - 2);
        if (path.startsWith(u'-'))
            return Fail(QStringLiteral("deleting keys is not supported"));
        QStringList parts = path.toString().split(u'\\');
        const std::optional<QString> root = CanonicalRoot(parts.front());
        if (!root)
            return Fail(QStringLiteral("unknown root key \"%1\"").arg(parts.front()));
        parts.front() = *root;
        for (const QString& part : parts) {
            if (part.isEmpty() || part.contains(u'/'))
                return Fail(QStringLiteral("bad key name in \"%1\"").arg(path));
        }
        // Example: "[hkey_current_user\Software\Game]" makes the group
        // "HKEY_CURRENT_USER/Software/Game". A key line without value lines adds nothing to the
        // map.
        section_ = parts.join(u'/');
        return true;
    }

    // "name"=data, under the current key.
    bool ValueLine(QStringView line, QSettings::SettingsMap& found)
    {
        if (line.startsWith(u'@'))
            return Fail(QStringLiteral("default values (@) are not supported"));
        if (!line.startsWith(u'"'))
            return Fail(QStringLiteral("neither a key nor a value"));
        if (section_.isEmpty())
            return Fail(QStringLiteral("a value before the first key"));

        qsizetype pos = 0;
        QString name;
        QString why;
        if (!ReadQuoted(line, pos, name, why))
            return Fail(why);
        // The name becomes the last part of a QSettings key, where '/' would start a new group.
        if (name.isEmpty() || name.contains(u'/'))
            return Fail(QStringLiteral("bad value name \"%1\"").arg(name));
        SkipBlanks(line, pos);
        if (pos == line.size() || line[pos] != u'=')
            return Fail(QStringLiteral("'=' expected after the value name"));
        ++pos;
        SkipBlanks(line, pos);

        QVariant value;
        if (!ValueData(line.sliced(pos), value))
            return false;
        // A value met again under the same key replaces the earlier one in `found`.
        found.insert(section_ + u'/' + name, value);
        return true;
    }

    // What follows the '=': a quoted text, a dword or a hex list.
    bool ValueData(QStringView data, QVariant& value)
    {
        if (data.startsWith(u'"')) {
            qsizetype end = 0;
            QString content;
            QString why;
            if (!ReadQuoted(data, end, content, why))
                return Fail(why);
            // The line was trimmed, so only non-blank text after the closing quote fails.
            if (end != data.size())
                return Fail(QStringLiteral("text after the closing quote"));
            value = content;
            return true;
        }
        if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
            // Case is ignored in "dword:"; the digits are the 32-bit pattern: "dword:a" gives 10,
            // "dword:ffffffff" gives -1.
            const std::optional<uint32_t> bits = ParseHex(data.sliced(6), 8);
            if (!bits)
                return Fail(QStringLiteral("a dword needs 1 to 8 hex digits"));
            value = int32_t(*bits);
            return true;
        }
        // Any other data starting with "hex" goes to HexData, which rejects what lacks a proper
        // kind and colon.
        if (data.startsWith(u"hex", Qt::CaseInsensitive))
            return HexData(data, value);
        return Fail(QStringLiteral("unsupported value data \"%1\"").arg(data));
    }

    // "hex:" or "hex(type):" and a list of bytes, which may go on over the
    // following lines, each but the last ending in a backslash.
    bool HexData(QStringView data, QVariant& value)
    {
        const qsizetype colon = data.indexOf(u':');
        if (colon < 0)
            return Fail(QStringLiteral("':' expected after hex"));
        // The text between "hex" and the colon: empty for binary, "(7)" for type 7.
        const QStringView kind = data.first(colon).sliced(3);
        RawRegistryValue raw;
        if (kind.isEmpty()) {
            raw.type = kRegBinary;
        } else {
            if (!kind.startsWith(u'(') || !kind.endsWith(u')'))
                return Fail(QStringLiteral("hex(type): expected"));
            const std::optional<uint32_t> type = ParseHex(kind.sliced(1, kind.size() - 2), 8);
            if (!type)
                return Fail(QStringLiteral("bad hex value type"));
            raw.type = *type;
        }
        QString list = data.sliced(colon + 1).toString();
        // Each trailing backslash is dropped and the next line, trimmed, appended; index_ advances
        // so Parse does not read those lines again and a later error names the last one.
        while (list.endsWith(u'\\')) {
            list.chop(1);
            if (++index_ == lines_.size())
                return Fail(QStringLiteral("the hex list goes on past the end"));
            list += QStringView(lines_[index_]).trimmed();
        }
        // "hex:" with no bytes gives empty data; otherwise each item must be one or two hex
        // digits, blanks around it allowed, so a trailing comma fails on its empty item.
        if (!list.trimmed().isEmpty()) {
            for (const QString& item : list.split(u',')) {
                const std::optional<uint32_t> byte = ParseHex(QStringView(item).trimmed(), 2);
                if (!byte)
                    return Fail(QStringLiteral("bad byte \"%1\" in a hex list").arg(item));
                raw.data += char(*byte);
            }
        }
        value = QVariant::fromValue(raw);
        return true;
    }

    const QStringList& lines_;
    qsizetype index_ = 0;
    QString section_;  // the QSettings group of the current key, empty before the first
    QString error_;
};

}  // namespace

bool ParseRegistryExport(QByteArrayView text, QSettings::SettingsMap& map, QString* error)
{
    QString why;
    const std::optional<QStringList> lines = ExportLines(text, why);
    if (!lines) {
        if (error)
            *error = why;
        return false;
    }
    ExportParser parser(*lines);
    QSettings::SettingsMap found;
    if (!parser.Parse(found)) {
        if (error)
            *error = parser.Error();
        return false;
    }
    // `map` changes only once the whole text has parsed; then the text's values replace same-named
    // entries and the others stay.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        map.insert(it.key(), it.value());
    return true;
}

std::optional<QByteArray> WriteRegistryExport(const QSettings::SettingsMap& map)
{
    using Values = std::vector<std::pair<QString, QString>>;  // name, line
    // Values are grouped by key path; within a section they keep the order of `map`'s keys.
    std::map<QStringList, Values, decltype(&ComponentsLess)> sections(&ComponentsLess);

    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.lastIndexOf(u'/');
        // A key needs a group and a name: no slash, a leading one or a trailing one refuses the
        // whole map. Example: "HKEY_CURRENT_USER/Software/x" gives path [HKEY_CURRENT_USER,
        // Software] and name x.
        if (slash <= 0 || slash == key.size() - 1)
            return std::nullopt;
        QStringList path = key.first(slash).split(u'/');
        // The root must already be spelled exactly as in kRoots, and an empty part from a doubled
        // slash refuses the whole map.
        if (!CanonicalRoot(path.front()) || CanonicalRoot(path.front()) != path.front() || path.contains(QString()))
            return std::nullopt;
        const QString name = key.sliced(slash + 1);
        const QString prefix = EscapeQuoted(name) + u'=';

        const QVariant& value = it.value();
        QString line;
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString text = value.toString();
            // Each line is parsed on its own, so a quoted text with a line break would not read
            // back; such a text, or one with NUL, becomes a type-1 hex list in UTF-16LE ending in
            // two zero bytes.
            if (text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0)))
                line = HexLine(prefix, RawRegistryValue{kRegSz, Utf16Le(text) + QByteArray(2, '\0')});
            else
                line = prefix + EscapeQuoted(text);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
            // Example: 10 gives "dword:0000000a".
            line = prefix + QStringLiteral("dword:%1").arg(value.toUInt(), 8, 16, QChar(u'0'));
            break;
        default:
            // Any other value type makes the whole export fail.
            if (value.metaType() != QMetaType::fromType<RawRegistryValue>())
                return std::nullopt;
            line = HexLine(prefix, value.value<RawRegistryValue>());
            break;
        }
        sections[path].emplace_back(name, line);
    }

    // The header, then a blank line before each key; encoded as UTF-8 without a byte-order mark,
    // which ExportLines reads as UTF-8.
    QString text = QLatin1StringView(kRegistryExportHeader) + u'\n';
    for (const auto& [path, values] : sections) {
        text += QStringLiteral("\n[") + path.join(u'\\') + QStringLiteral("]\n");
        for (const auto& value : values)
            text += value.second + u'\n';
    }
    return text.toUtf8();
}

bool ReadRegistryDevice(QIODevice& device, QSettings::SettingsMap& map)
{
    // Only random-access devices have a size to test; reading one byte more than the cap makes an
    // over-long stream fail ParseRegistryExport's size test.
    if (!device.isSequential() && device.size() > kRegistryTextMaxSize)
        return false;
    return ParseRegistryExport(device.read(kRegistryTextMaxSize + 1), map);
}

bool WriteRegistryDevice(QIODevice& device, const QSettings::SettingsMap& map)
{
    const std::optional<QByteArray> text = WriteRegistryExport(map);
    // Writing fewer bytes than the text fails the save.
    if (!text || device.write(*text) != text->size())
        return false;
    // QSettings writes through a QSaveFile, which (Qt 6.4) renames its
    // temporary file over the old one even when the buffered text could not
    // all be written on closing (disk full, file size limit), leaving a cut
    // file behind. Write it out and onto the disk here, where a failure can
    // still stop the rename.
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        if (!file->flush())
            return false;
        // Skipped when the device has no system file handle.
        if (file->handle() >= 0 && !FlushToDisk(file->handle()))
            return false;
    }
    return true;
}

QSettings::Format RegistryFormat()
{
    // Registered once, at the first call, even when first calls run at once; later calls answer
    // the same format.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("reg"), ReadRegistryDevice,
                                                                      WriteRegistryDevice);
    return format;
}

std::optional<int32_t> RegistryInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        // The 32-bit pattern is kept: a UInt of 0xffffffff gives -1.
        return int32_t(value.toUInt());
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<RawRegistryValue>()) {
        const RawRegistryValue raw = value.value<RawRegistryValue>();
        // Only a type-4 list of exactly four bytes counts, read low byte first: 0a 00 00 00 gives
        // 10. Text values give nothing.
        if (raw.type == kRegDword && raw.data.size() == 4) {
            uint32_t bits = 0;
            for (int i = 3; i >= 0; --i)
                bits = bits << 8 | uint8_t(raw.data[i]);
            return int32_t(bits);
        }
    }
    return std::nullopt;
}

std::optional<QString> RegistryString(const QVariant& value)
{
    // A QString is cut at its first NUL.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        return text;
    }
    if (value.metaType() == QMetaType::fromType<RawRegistryValue>()) {
        const RawRegistryValue raw = value.value<RawRegistryValue>();
        if (raw.type != kRegSz && raw.type != kRegExpandSz)
            return std::nullopt;
        QString text;
        // Type 1 or 2 data is read as UTF-16LE units up to the first zero unit; an odd last byte
        // is ignored. Example: 41 00 42 00 00 00 gives "AB".
        for (qsizetype i = 0; i + 1 < raw.data.size(); i += 2) {
            const char16_t unit = char16_t(uint8_t(raw.data[i]) | uint8_t(raw.data[i + 1]) << 8);
            if (unit == 0)
                break;
            text += QChar(unit);
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace zyurven
