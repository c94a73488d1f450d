// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmBuilder.h"

#include <algorithm>

namespace zyurven::testing {

namespace {

// Sizes in bytes, in file order: the first header at 0, the second at 0x60, the directory header
// at 0x78, then chunks of 0x1000 bytes, each opening with a 0x14-byte header.
constexpr qsizetype kHeaderSize = 0x60;
constexpr qsizetype kSecondHeaderSize = 0x18;
constexpr qsizetype kDirectoryHeaderSize = 0x54;
constexpr qsizetype kChunkSize = 0x1000;
constexpr qsizetype kChunkHeaderSize = 0x14;

const char kGuidFirst[16] = {'\x10', '\xfd', '\x01', '\x7c', '\xaa', '\x7b', '\xd0', '\x11',
                             '\x9e', '\x0c', '\x00', '\xa0', '\xc9', '\x22', '\xe6', '\xec'};

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last; zero is a single 0x00. For 300, 0x2c goes in first, then 300 >> 7 = 2 is prepended as
// 0x82, giving 82 2c.
QByteArray EncInt(quint64 value)
{
    QByteArray out;
    out.prepend(char(value & 0x7f));
    for (value >>= 7; value != 0; value >>= 7)
        out.prepend(char(0x80 | (value & 0x7f)));
    return out;
}

// Name length, name, section, offset and length, with the numbers in EncInt form, so an entry's
// size depends on its name and on how large its numbers are.
QByteArray Entry(const ChmEntry& entry)
{
    return EncInt(quint64(entry.name.size())) + entry.name + EncInt(entry.section) + EncInt(entry.offset) +
        EncInt(entry.length);
}

// The first chunk gets 0xffffffff as its previous index, and the last gets it as its next. The
// entry count goes in the final two bytes, low byte first, so the caller must leave those bytes
// free.
QByteArray Chunk(const QList<QByteArray>& entries, qsizetype index, qsizetype count)
{
    QByteArray chunk(kChunkSize, '\0');
    chunk.replace(0, 4, "PMGL");
    qsizetype at = kChunkHeaderSize;
    for (const QByteArray& entry : entries) {
        chunk.replace(at, entry.size(), entry);
        at += entry.size();
    }
    PutU32(chunk, 4, quint32(kChunkSize - at));  // free space and quick reference area
    PutU32(chunk, 0x0c, quint32(index == 0 ? -1 : index - 1));
    PutU32(chunk, 0x10, quint32(index + 1 == count ? -1 : index + 1));
    chunk[kChunkSize - 2] = char(entries.size() & 0xff);
    chunk[kChunkSize - 1] = char((entries.size() >> 8) & 0xff);
    return chunk;
}

}  // namespace

// Overwrites and never appends, so `bytes` must already reach at + 4; 0x01fe is written as fe 01
// 00 00.
void PutU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

void PutU64(QByteArray& bytes, qsizetype at, quint64 value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

QByteArray BuildChm(const QList<ChmEntry>& entries, const QByteArray& content)
{
    // Entries go into chunks as long as they fit beside the chunk's header
    // and its entry count.
    QList<QList<QByteArray>> chunks{{}};
    // Counts the chunk header and the two count bytes at the chunk's end. Because `chunks` starts
    // with one empty list, an empty entry list still gives one chunk.
    qsizetype used = kChunkHeaderSize + 2;
    for (const ChmEntry& entry : entries) {
        const QByteArray bytes = Entry(entry);
        // An entry that would overrun the current chunk opens a new one.
        if (used + bytes.size() > kChunkSize) {
            chunks.append(QList<QByteArray>());
            used = kChunkHeaderSize + 2;
        }
        chunks.back().append(bytes);
        used += bytes.size();
    }

    const qsizetype directoryAt = kHeaderSize + kSecondHeaderSize;
    // With two chunks the directory is 0x54 + 0x2000 = 0x2054 bytes long and starts at 0x78, so
    // the content begins at 0x20cc.
    const qsizetype directorySize = kDirectoryHeaderSize + chunks.size() * kChunkSize;
    const qsizetype contentAt = directoryAt + directorySize;
    const qsizetype total = contentAt + content.size();

    QByteArray out(kHeaderSize, '\0');
    out.replace(0, 4, "ITSF");
    PutU32(out, 0x04, 3);
    PutU32(out, 0x08, quint32(kHeaderSize));
    PutU32(out, 0x0c, 1);
    PutU32(out, 0x14, 0x419);
    out.replace(0x18, 16, QByteArray(kGuidFirst, 16));
    QByteArray second(kGuidFirst, 16);
    second[0] = '\x11';
    out.replace(0x28, 16, second);
    PutU64(out, 0x38, quint64(kHeaderSize));
    PutU64(out, 0x40, quint64(kSecondHeaderSize));
    PutU64(out, 0x48, quint64(directoryAt));
    PutU64(out, 0x50, quint64(directorySize));
    // Entry offsets in section 0 are counted from this content offset.
    PutU64(out, kChmContentOffsetField, quint64(contentAt));

    QByteArray header(kSecondHeaderSize, '\0');
    PutU32(header, 0, 0x01fe);
    PutU64(header, 8, quint64(total));
    out += header;

    QByteArray directory(kDirectoryHeaderSize, '\0');
    directory.replace(0, 4, "ITSP");
    PutU32(directory, 0x04, 1);
    PutU32(directory, 0x08, quint32(kDirectoryHeaderSize));
    PutU32(directory, 0x0c, 10);
    PutU32(directory, 0x10, quint32(kChunkSize));
    PutU32(directory, 0x14, 2);
    PutU32(directory, 0x18, 1);
    PutU32(directory, 0x1c, quint32(-1));
    PutU32(directory, 0x20, 0);
    // The index of the last chunk; the chunk count follows at kChmChunkCountField.
    PutU32(directory, 0x24, quint32(chunks.size() - 1));
    PutU32(directory, 0x28, quint32(-1));
    PutU32(directory, 0x2c, quint32(chunks.size()));
    PutU32(directory, 0x30, 0x419);
    PutU32(directory, 0x44, quint32(kDirectoryHeaderSize));
    PutU32(directory, 0x48, quint32(-1));
    PutU32(directory, 0x4c, quint32(-1));
    PutU32(directory, 0x50, quint32(-1));
    out += directory;
    for (qsizetype i = 0; i < chunks.size(); ++i)
        out += Chunk(chunks[i], i, chunks.size());
    out += content;
    return out;
}

// Files are packed back to back into section 0, and each entry's offset is the content length
// before it. A non-empty map adds "/#IVB" and "/#STRINGS" after the files. The strings start with
// a NUL, and each pair holds a number and its name's offset in the strings, in QMap's ascending
// key order. For {1001: "/a.htm"} the strings are NUL "/a.htm" NUL and the pair is (1001, 1).
QByteArray BuildChmFiles(const QList<std::pair<QByteArray, QByteArray>>& files,
                         const QMap<quint32, QByteArray>& contextMap)
{
    QList<std::pair<QByteArray, QByteArray>> all = files;
    if (!contextMap.isEmpty()) {
        QByteArray ivb(4, '\0');
        QByteArray strings(1, '\0');
        for (auto it = contextMap.cbegin(); it != contextMap.cend(); ++it) {
            QByteArray pair(8, '\0');
            PutU32(pair, 0, it.key());
            PutU32(pair, 4, quint32(strings.size()));
            ivb += pair;
            strings += it.value() + '\0';
        }
        // The leading length counts the pair bytes only, so two pairs give 16.
        PutU32(ivb, 0, quint32(ivb.size() - 4));
        all.append({"/#IVB", ivb});
        all.append({"/#STRINGS", strings});
    }
    QList<ChmEntry> entries;
    QByteArray content;
    for (const auto& [name, data] : all) {
        entries.append({name, 0, quint64(content.size()), quint64(data.size())});
        content += data;
    }
    return BuildChm(entries, content);
}

}  // namespace zyurven::testing
