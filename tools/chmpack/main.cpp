// zyurven-chmpack: compiles the help pages into help.chm at build time.
//
//   zyurven-chmpack --out help.chm --root DIR --language 0x419 --title TEXT
//                   --default-topic rules.htm [--contents toc.hhc]
//                   [--context 1001=rules.htm]... FILE...
//
// FILE and the topics are paths below DIR, which become the archive paths
// ("img/board.png" is "/img/board.png"); the title is converted into the
// language's code page.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <cstdio>
#include <map>

namespace {

using zyurven::chmpack::ChmProject;

// The ANSI code page of the languages a help file may be written in.
const char* CodePageFor(uint32_t language)
{
    // Only these two language ids have a code page here; any other returns null, which main
    // reports as an unknown language before any file is read.
    switch (language) {
    case 0x409:
        return "windows-1252";
    case 0x419:
        return "windows-1251";
    default:
        return nullptr;
    }
}

int Fail(const QString& problem)
{
    // Returning 1 lets main end with `return Fail(...)`, so every failure gives exit status 1
    // after one line on stderr.
    std::fprintf(stderr, "zyurven-chmpack: %s\n", problem.toLocal8Bit().constData());
    return 1;
}

QByteArray ArchivePath(const QString& relative)
{
    // cleanPath folds "./" parts and doubled separators, so "img//./board.png" becomes
    // "/img/board.png"; a leading ".." survives and the writer's path check then rejects it.
    return '/' + QDir::cleanPath(relative).toUtf8();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name.
    QStringList args = app.arguments().mid(1);

    std::map<QString, QString> options;
    std::vector<std::pair<uint32_t, QString>> contexts;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Anything not starting with "--" is a page to pack, so files and options may be
        // interleaved.
        if (!arg.startsWith(QStringLiteral("--"))) {
            files << arg;
            continue;
        }
        // Every option takes a value, so the next argument is consumed even when it starts with
        // "--" itself.
        if (i + 1 >= args.size())
            return Fail(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == QStringLiteral("--context")) {
            const qsizetype equals = value.indexOf(u'=');
            bool ok = false;
            const uint32_t number = value.left(equals).toUInt(&ok);
            // equals is -1 without an '=' and 0 for "=rules.htm"; both fail here, as does a number
            // that is not plain decimal, since toUInt uses base 10.
            if (equals <= 0 || !ok)
                return Fail(QStringLiteral("--context wants NUMBER=PAGE, not \"%1\"").arg(value));
            contexts.emplace_back(number, value.mid(equals + 1));
        } else {
            // A repeated option keeps its last value; names that are not required are stored and
            // only "--contents" is read later.
            options[arg] = value;
        }
    }
    for (const char* required : {"--out", "--root", "--language", "--title", "--default-topic"}) {
        if (!options.count(QString::fromLatin1(required)))
            return Fail(QStringLiteral("%1 is missing").arg(QString::fromLatin1(required)));
    }

    ChmProject project;
    bool ok = false;
    // Base 0 accepts "0x419" as hex as well as "1049" as decimal.
    project.language = options["--language"].toUInt(&ok, 0);
    const char* codePage = ok ? CodePageFor(project.language) : nullptr;
    if (codePage == nullptr)
        return Fail(QStringLiteral("unknown language %1").arg(options["--language"]));
    QStringEncoder encoder(codePage);
    project.title = encoder.encode(options["--title"]);
    // hasError is set when the title holds a character the code page cannot represent, instead of
    // writing a replacement byte.
    if (!encoder.isValid() || encoder.hasError())
        return Fail(QStringLiteral("the title cannot be written in %1").arg(QString::fromLatin1(codePage)));

    const QString out = options["--out"];
    // completeBaseName drops only the last suffix: "help.chm" gives "help", "a.b.chm" gives "a.b".
    project.compiledName = QFileInfo(out).completeBaseName().toUtf8();
    project.defaultTopic = ArchivePath(options["--default-topic"]);
    if (options.count(QStringLiteral("--contents")))
        project.contentsFile = ArchivePath(options["--contents"]);
    for (const auto& [number, page] : contexts)
        project.contexts.push_back({number, ArchivePath(page)});

    const QDir root(options["--root"]);
    for (const QString& file : files) {
        // The file is read from below the root, but its archive path comes from the name as given,
        // not from the joined path.
        QFile source(root.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("cannot read %1").arg(source.fileName()));
        project.files.push_back({ArchivePath(file), source.readAll()});
    }

    const zyurven::chmpack::ChmResult result = WriteChm(project);
    if (!result.error.isEmpty())
        return Fail(result.error);
    QSaveFile target(out);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier help.chm untouched.
    if (!target.open(QIODevice::WriteOnly) || target.write(result.archive) != result.archive.size() || !target.commit())
        return Fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
