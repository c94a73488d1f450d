// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmFormat.h"

#include <QStringDecoder>

#include <algorithm>

namespace zyurven::chm {

namespace {

// Assembles the four bytes at `at` least significant first, so 01 02 00 00 gives 513; empty when
// the four bytes do not all lie inside `data`.
std::optional<quint32> ReadU32(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The two-byte counterpart of ReadU32, under the same bounds rule: 34 12 gives 0x1234.
std::optional<quint16> ReadU16(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
    return quint16(p[0] | p[1] << 8);
}

// Text up to the first NUL (or the end).
QByteArray CString(QByteArrayView data)
{
    const qsizetype end = data.indexOf('\0');
    return (end < 0 ? data : data.first(end)).toByteArray();
}

// Strict UTF-8 comes first. Any invalid sequence falls back to Windows-1251 when Qt offers that
// codec, and otherwise to Latin-1, which accepts any byte.
QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    if (cp1251.isValid())
        return cp1251(bytes);
    return QString::fromLatin1(bytes);
}

}  // namespace

std::optional<QByteArray> ContextName(QByteArrayView ivb, QByteArrayView strings, quint32 context)
{
    const auto length = ReadU32(ivb, 0);
    if (!length)
        return std::nullopt;
    // Trust the stated length only as far as the file reaches.
    const qsizetype end = std::min<qsizetype>(qsizetype(*length) + 4, ivb.size());
    // Since at + 8 <= end <= size, both reads in a pair always yield a value. The first pair with
    // the number wins, and later duplicates are ignored.
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        if (*ReadU32(ivb, at) != context)
            continue;
        const quint32 offset = *ReadU32(ivb, at + 4);
        if (offset >= quint32(strings.size()))
            return std::nullopt;
        QByteArray name = CString(strings.sliced(offset));
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

// Example: "ms-its:h.chm::pages\a.htm#top" gives fragment "#top", then "pages\a.htm",
// "pages/a.htm", "/pages/a.htm", and if it exists the answer is "/pages/a.htm#top".
QString ArchivePathFor(const QString& name, const std::function<bool(const QString&)>& exists)
{
    QString path = name;
    QString fragment;
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        fragment = path.mid(hash);
        path.truncate(hash);
    }
    if (const qsizetype storage = path.lastIndexOf(u"::"); storage >= 0)
        path = path.mid(storage + 2);
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // A size under 2 means nothing is left but the added slash.
    if (path.size() < 2 || !exists(path))
        return {};
    return path + fragment;
}

SystemInfo ParseSystem(QByteArrayView system)
{
    SystemInfo info;
    // Parsing starts past the u32 version. The loop condition guarantees the record's four header
    // bytes exist, so both reads always yield a value. A later record with the same code replaces
    // an earlier one.
    for (qsizetype at = 4; at + 4 <= system.size();) {
        const quint16 code = *ReadU16(system, at);
        const quint16 length = *ReadU16(system, at + 2);
        at += 4;
        // A record running past the end stops parsing, and the records before it are kept.
        if (at + length > system.size())
            break;
        const QByteArray text = CString(system.sliced(at, length));
        if (code == 2 && !text.isEmpty()) {
            QString topic = DecodeText(text).replace(u'\\', u'/');
            // All leading slashes go and exactly one is put back, so "//a.htm" becomes "/a.htm".
            while (topic.startsWith(u'/'))
                topic.remove(0, 1);
            info.defaultTopic = u'/' + topic;
        } else if (code == 3) {
            info.title = DecodeText(text);
        }
        at += length;
    }
    return info;
}

}  // namespace zyurven::chm
