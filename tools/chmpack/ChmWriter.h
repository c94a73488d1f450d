// A whole compiled HTML help (CHM) archive, written from the project's files.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace zyurven::chmpack {

struct ChmProject {
    uint32_t language = 0;    // Windows language id, 0x419 for Russian
    QByteArray title;         // in the language's ANSI code page
    QByteArray compiledName;  // the file's name without ".chm"
    QByteArray defaultTopic;  // archive path, "/rules.htm"
    QByteArray contentsFile;  // archive path of the table of contents, may be empty

    struct File {
        QByteArray path;  // archive path, "/img/board.png"
        QByteArray data;
    };
    std::vector<File> files;

    struct Context {
        uint32_t number;
        QByteArray topic;  // archive path of one of the files
    };
    std::vector<Context> contexts;
};

struct ChmResult {
    QByteArray archive;  // empty on error
    QString error;
};

// The files and the context map go into the compressed section, the
// project's system records into the uncompressed one. Nothing of the build
// (times, folders) enters the archive: the same project gives the same bytes.
ChmResult WriteChm(const ChmProject& project);

}  // namespace zyurven::chmpack
