// One open help file: its files, its context map and its title.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct chmFile;

namespace zyurven {

class ChmLibrary;

class ChmArchive {
public:
    // Opens the file at `path`; null when it cannot be opened or is no CHM
    // archive. The archive keeps the library loaded while it lives.
    static std::unique_ptr<ChmArchive> Open(std::shared_ptr<const ChmLibrary> library,
                                            const QString& path);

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

    // The project's title and default topic; empty when the file has none.
    QString Title() const { return title_; }
    QString DefaultTopic() const { return defaultTopic_; }

private:
    ChmArchive(std::shared_ptr<const ChmLibrary> library, chmFile* file);

    std::shared_ptr<const ChmLibrary> library_;
    chmFile* file_;
    QString title_;
    QString defaultTopic_;
};

}  // namespace zyurven
