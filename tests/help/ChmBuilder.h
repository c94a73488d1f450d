// CHM archives written byte by byte for the tests: uncompressed files only,
// with any directory entries, so that damaged and hostile archives can be
// made without a help compiler.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <utility>

namespace zyurven::testing {

// One directory entry, as stored: section 0 is the uncompressed one. The
// offset and length are written as they are given, also when they lie.
struct ChmEntry {
    QByteArray name;
    quint64 section;
    quint64 offset;
    quint64 length;
};

// An archive whose uncompressed section holds `content` and whose directory
// lists `entries` (as many chunks as they need).
QByteArray BuildChm(const QList<ChmEntry>& entries, const QByteArray& content);

// An archive of uncompressed files ("/rules.htm" and so on), with a context
// map that sends each number to its file.
QByteArray BuildChmFiles(const QList<std::pair<QByteArray, QByteArray>>& files,
                         const QMap<quint32, QByteArray>& contextMap = {});

// Offsets of fields in the archives BuildChm writes.
inline constexpr qsizetype kChmFileLengthField = 0x60 + 0x08;  // u64 in the second header
inline constexpr qsizetype kChmChunkSizeField = 0x78 + 0x10;   // u32 in the directory header
inline constexpr qsizetype kChmChunkCountField = 0x78 + 0x2c;  // u32 in the directory header
inline constexpr qsizetype kChmContentOffsetField = 0x58;      // u64 in the first header

void PutU32(QByteArray& bytes, qsizetype at, quint32 value);
void PutU64(QByteArray& bytes, qsizetype at, quint64 value);

}  // namespace zyurven::testing
