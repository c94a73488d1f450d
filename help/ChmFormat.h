// Decoding of the small internal tables of a compiled HTML help (CHM) file:
// the context map and the project's system records.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace zyurven::chm {

// The topic name that the file's context map gives to `context`.
// `ivb` is the archive's "/#IVB": a u32 byte length, then pairs of u32
// context number and u32 offset into `strings`, the archive's "/#STRINGS"
// (NUL-terminated names). All numbers little-endian. Empty when the number is
// not mapped or the tables are damaged.
std::optional<QByteArray> ContextName(QByteArrayView ivb, QByteArrayView strings, quint32 context);

// The archive's own file for a topic name from the context map: the name is
// the topic's path in the archive, "/rules.htm", or the same path relative to
// the archive's root, "rules.htm" or "pages\settings.htm". A "#fragment" is
// kept on the answer; an "ms-its:…::/x.htm" form is cut at the "::". Empty
// when `exists` says the archive has no such file.
QString ArchivePathFor(const QString& name, const std::function<bool(const QString&)>& exists);

// What the project's "/#SYSTEM" file says about the help as a whole.
struct SystemInfo {
    QString title;         // the project's Title, empty if none
    QString defaultTopic;  // archive path of the default topic ("/rules.htm"), empty if none
};

// Reads "/#SYSTEM": a u32 version, then records of u16 code, u16 length and
// the data. Code 2 is the default topic, code 3 the title, both
// NUL-terminated text (UTF-8, or Windows-1251 when it is not valid UTF-8).
SystemInfo ParseSystem(QByteArrayView system);

}  // namespace zyurven::chm
