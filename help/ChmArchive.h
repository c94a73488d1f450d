// One open help file: its files, its context map and its title.
//
// The whole file is read into memory and checked before the CHM reading
// library sees it; the library reads the directory, and decodes the
// compressed files once, on first use, into memory. Every size the file
// states is checked against the limits below before anything is read or
// allocated for it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct mschm_decompressor;
struct mschmd_header;

namespace zyurven {

namespace chm {
class MemorySystem;
}

class ChmLibrary;

class ChmArchive {
public:
    // A help file larger than this is not read at all.
    static constexpr qint64 kMaxFileSize = qint64(16) << 20;
    // Files inside it larger than this are left out.
    static constexpr quint64 kMaxEntrySize = quint64(8) << 20;
    // The compressed files are decoded only as far as this many bytes;
    // files that end beyond it are left out.
    static constexpr quint64 kMaxContentSize = quint64(32) << 20;
    // An archive listing more files than this is no help file.
    static constexpr qsizetype kMaxEntries = 65536;

    // Opens the file at `path`; null when it cannot be read (also when it
    // is no regular file or is too large; opening it never blocks) or is no
    // CHM archive. The archive
    // keeps the library loaded while it lives.
    static std::unique_ptr<ChmArchive> Open(std::shared_ptr<const ChmLibrary> library, const QString& path);
    // The same for an archive already in memory.
    static std::unique_ptr<ChmArchive> FromBytes(std::shared_ptr<const ChmLibrary> library, QByteArray bytes);

    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // Archive paths start with a slash: "/rules.htm", "/img/board.png".
    // The archive compares them without regard to case.
    bool Contains(const QString& archivePath) const;
    std::optional<QByteArray> Read(const QString& archivePath) const;

    // The archive path of the topic mapped to a context number (a
    // "#fragment" may follow it), or empty when the number is not mapped or
    // its topic is not in the archive.
    QString TopicForContext(quint32 context) const;

    // The help file as it was read.
    const QByteArray& Bytes() const { return bytes_; }

    // The project's title and default topic; empty when the file has none.
    QString Title() const { return title_; }
    QString DefaultTopic() const { return defaultTopic_; }

    // The archive paths of all files, in no particular order.
    QList<QString> Paths() const;

private:
    struct Entry {
        QString path;
        bool compressed;
        quint64 offset;
        quint64 length;
    };

    ChmArchive(std::shared_ptr<const ChmLibrary> library, QByteArray bytes);
    bool ReadDirectory();
    bool DecodeContent() const;

    QByteArray bytes_;
    std::unique_ptr<chm::MemorySystem> system_;
    std::shared_ptr<const ChmLibrary> library_;
    mschm_decompressor* decompressor_ = nullptr;
    mschmd_header* header_ = nullptr;

    // By archive path in lower case.
    QHash<QString, Entry> entries_;
    quint64 uncompressedStart_ = 0;
    quint64 contentLength_ = 0;

    enum class Content { NotDecoded, Decoded, Failed };
    mutable Content contentState_ = Content::NotDecoded;
    mutable std::vector<unsigned char> content_;

    QString title_;
    QString defaultTopic_;
};

}  // namespace zyurven
