// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmWriter.h"

#include "ChmBytes.h"
#include "ChmDirectory.h"
#include "LzxStored.h"

#include <QSet>

#include <iterator>
#include <map>
#include <utility>

namespace zyurven::chmpack {

namespace {

constexpr uint32_t kItsfHeaderSize = 0x60;
constexpr uint32_t kHeaderSection0Size = 0x18;
constexpr uint32_t kItspHeaderSize = 0x54;

const QByteArray kControlData = "::DataSpace/Storage/MSCompressed/ControlData";
const QByteArray kSpanInfo = "::DataSpace/Storage/MSCompressed/SpanInfo";
const QByteArray kTransformList = "::DataSpace/Storage/MSCompressed/Transform/List";
const QByteArray kResetTable =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
const QByteArray kContent = "::DataSpace/Storage/MSCompressed/Content";
const QByteArray kNameList = "::DataSpace/NameList";

// The compiler version that readers look for in the system records.
const QByteArray kCompilerVersion = "HHA Version 4.74.8702";

// An archive path: "/" then names of printable ASCII, no empty, "." or ".." part.
bool ValidPath(const QByteArray& path)
{
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    for (const char c : path) {
        if (c < 0x21 || c > 0x7E || c == '\\')
            return false;
    }
    for (const QByteArray& part : path.mid(1).split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return true;
}

QByteArray Lowered(const QByteArray& path)
{
    return path.toLower();
}

QByteArray WithNul(const QByteArray& text)
{
    return text + '\0';
}

// "/rules.htm" as the system records name it: "rules.htm".
QByteArray Relative(const QByteArray& path)
{
    return path.mid(1);
}

void PutRecord(QByteArray& out, uint16_t code, const QByteArray& data)
{
    PutU16(out, code);
    PutU16(out, uint16_t(data.size()));
    out.append(data);
}

QByteArray SystemFile(const ChmProject& project)
{
    QByteArray locale;
    PutU32(locale, project.language);
    PutU32(locale, 0);  // no double-byte characters
    PutU32(locale, 0);  // no full-text search
    PutU32(locale, 0);  // no keyword links
    PutU32(locale, 0);  // no associative links
    PutU64(locale, 0);  // no time stamp
    PutU32(locale, 0);
    PutU32(locale, 0);

    QByteArray out;
    PutU32(out, 3);
    PutRecord(out, 9, WithNul(kCompilerVersion));
    PutRecord(out, 4, locale);
    PutRecord(out, 2, WithNul(Relative(project.defaultTopic)));
    PutRecord(out, 3, WithNul(project.title));
    PutRecord(out, 6, WithNul(project.compiledName));
    if (!project.contentsFile.isEmpty())
        PutRecord(out, 0, WithNul(Relative(project.contentsFile)));
    return out;
}

QByteArray Utf16(const QByteArray& ascii)
{
    QByteArray out;
    for (const char c : ascii)
        PutU16(out, uint16_t(static_cast<unsigned char>(c)));
    return out;
}

QByteArray NameListFile()
{
    const QByteArray names[] = {"Uncompressed", "MSCompressed"};
    QByteArray entries;
    for (const QByteArray& name : names) {
        PutU16(entries, uint16_t(name.size()));
        entries.append(Utf16(name));
        PutU16(entries, 0);
    }
    QByteArray out;
    PutU16(out, uint16_t((entries.size() + 4) / 2));  // length in 16-bit words
    PutU16(out, uint16_t(std::size(names)));
    out.append(entries);
    return out;
}

QByteArray ControlDataFile()
{
    QByteArray out;
    PutU32(out, 6);  // six words follow
    out.append("LZXC");
    PutU32(out, 2);  // version: sizes in frames
    PutU32(out, kLzxFramesPerReset);
    PutU32(out, 2);  // window of two frames, 64 KB
    PutU32(out, 1);  // windows per reset
    PutU32(out, 0);
    return out;
}

QByteArray ResetTableFile(const LzxStream& stream)
{
    QByteArray out;
    PutU32(out, 2);
    PutU32(out, uint32_t(stream.frameStarts.size()));
    PutU32(out, 8);     // entry size
    PutU32(out, 0x28);  // where the entries start
    PutU64(out, stream.uncompressedLength);
    PutU64(out, uint64_t(stream.content.size()));
    PutU64(out, kLzxFrameSize);
    for (const uint64_t start : stream.frameStarts)
        PutU64(out, start);
    return out;
}

// What makes the project no archive: a path that is not one, a file twice,
// a default topic, table of contents or context topic that is no file of the
// archive, a context number mapped twice, a name or title that is not text.
// Empty when the project is sound.
QString ProjectFault(const ChmProject& project)
{
    QSet<QByteArray> paths;
    for (const ChmProject::File& file : project.files) {
        if (!ValidPath(file.path))
            return QStringLiteral("not an archive path: \"%1\"").arg(QString::fromLatin1(file.path));
        if (paths.contains(Lowered(file.path)))
            return QStringLiteral("the archive holds \"%1\" twice").arg(QString::fromLatin1(file.path));
        paths.insert(Lowered(file.path));
    }
    const auto known = [&](const QByteArray& path) { return paths.contains(Lowered(path)); };
    if (!known(project.defaultTopic))
        return QStringLiteral("the default topic is not in the archive");
    if (!project.contentsFile.isEmpty() && !known(project.contentsFile))
        return QStringLiteral("the table of contents is not in the archive");
    if (project.compiledName.isEmpty() || project.compiledName.contains('\0') || project.title.contains('\0'))
        return QStringLiteral("the name and title must be text");
    QSet<uint32_t> numbers;
    for (const ChmProject::Context& context : project.contexts) {
        if (!known(context.topic))
            return QStringLiteral("context %1 names no file of the archive").arg(context.number);
        if (numbers.contains(context.number))
            return QStringLiteral("context %1 is mapped twice").arg(context.number);
        numbers.insert(context.number);
    }
    return {};
}

// The context map: "#STRINGS" names each topic once, after a leading NUL;
// "#IVB" pairs each number with the offset of its topic's name.
struct ContextMap {
    QByteArray ivb;
    QByteArray strings;
};

ContextMap MapContexts(const std::vector<ChmProject::Context>& contexts)
{
    ContextMap map{{}, QByteArray(1, '\0')};
    std::map<QByteArray, uint32_t> nameAt;
    QByteArray pairs;
    for (const ChmProject::Context& context : contexts) {
        auto [at, added] = nameAt.try_emplace(context.topic, uint32_t(map.strings.size()));
        if (added)
            map.strings.append(WithNul(context.topic));
        PutU32(pairs, context.number);
        PutU32(pairs, at->second);
    }
    PutU32(map.ivb, uint32_t(pairs.size()));
    map.ivb.append(pairs);
    return map;
}

// The archive's two sections as its directory lists them.
struct Sections {
    std::vector<DirectoryEntry> entries;
    QByteArray plain;  // the uncompressed section, which holds the compressed one
};

// The compressed section holds the files, then the context map; the
// uncompressed one the system records, then what describes and holds the
// compressed one.
Sections LaySections(const ChmProject& project)
{
    Sections sections;
    QByteArray compressed;
    const auto addCompressed = [&](const QByteArray& name, const QByteArray& data) {
        sections.entries.push_back({name, 1, uint64_t(compressed.size()), uint64_t(data.size())});
        compressed.append(data);
    };
    for (const ChmProject::File& file : project.files)
        addCompressed(file.path, file.data);
    if (!project.contexts.empty()) {
        const ContextMap map = MapContexts(project.contexts);
        addCompressed("/#IVB", map.ivb);
        addCompressed("/#STRINGS", map.strings);
    }
    const LzxStream stream = StoreLzx(compressed);

    const auto addPlain = [&](const QByteArray& name, const QByteArray& data) {
        sections.entries.push_back({name, 0, uint64_t(sections.plain.size()), uint64_t(data.size())});
        sections.plain.append(data);
    };
    QByteArray spanInfo;
    PutU64(spanInfo, stream.uncompressedLength);
    addPlain("/#SYSTEM", SystemFile(project));
    addPlain(kNameList, NameListFile());
    addPlain(kControlData, ControlDataFile());
    addPlain(kSpanInfo, spanInfo);
    addPlain(kTransformList, Utf16("{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}"));
    addPlain(kResetTable, ResetTableFile(stream));
    addPlain(kContent, stream.content);
    return sections;
}

constexpr uint64_t kDirectoryAt = kItsfHeaderSize + kHeaderSection0Size;
constexpr uint64_t kDirectorySize = kItspHeaderSize + kChunkSize;
constexpr uint64_t kContentAt = kDirectoryAt + kDirectorySize;

// The file's header and header section 0, which gives the file's size.
void PutItsfHeader(QByteArray& out, uint32_t language, uint64_t fileSize)
{
    out.append("ITSF");
    PutU32(out, 3);
    PutU32(out, kItsfHeaderSize);
    PutU32(out, 1);
    PutU32(out, 0);  // time stamp
    PutU32(out, language);
    PutGuid(out, 0x7C01FD10, 0x7BAA, 0x11D0, 0x9E0C00A0C922E6ECull);
    PutGuid(out, 0x7C01FD11, 0x7BAA, 0x11D0, 0x9E0C00A0C922E6ECull);
    PutU64(out, kItsfHeaderSize);
    PutU64(out, kHeaderSection0Size);
    PutU64(out, kDirectoryAt);
    PutU64(out, kDirectorySize);
    PutU64(out, kContentAt);

    PutU32(out, 0x01FE);
    PutU32(out, 0);
    PutU64(out, fileSize);
    PutU32(out, 0);
    PutU32(out, 0);
}

// The directory's header: one listing chunk, no index chunk.
void PutItspHeader(QByteArray& out, uint32_t language)
{
    out.append("ITSP");
    PutU32(out, 1);
    PutU32(out, kItspHeaderSize);
    PutU32(out, 0x0A);
    PutU32(out, kChunkSize);
    PutU32(out, kQuickRefDensity);
    PutU32(out, 1);           // depth: listing chunks only
    PutU32(out, 0xFFFFFFFF);  // no index chunk
    PutU32(out, 0);           // first listing chunk
    PutU32(out, 0);           // last listing chunk
    PutU32(out, 0xFFFFFFFF);
    PutU32(out, 1);  // chunks
    PutU32(out, language);
    PutGuid(out, 0x5D02926A, 0x212E, 0x11D0, 0x9DF900A0C922E6ECull);
    PutU32(out, kItspHeaderSize);
    PutU32(out, 0xFFFFFFFF);
    PutU32(out, 0xFFFFFFFF);
    PutU32(out, 0xFFFFFFFF);
}

}  // namespace

ChmResult WriteChm(const ChmProject& project)
{
    if (QString fault = ProjectFault(project); !fault.isEmpty())
        return {{}, std::move(fault)};
    const Sections sections = LaySections(project);
    const auto chunk = DirectoryChunk(sections.entries);
    if (!chunk)
        return {{}, QStringLiteral("too many files for the archive's directory")};

    QByteArray out;
    PutItsfHeader(out, project.language, kContentAt + uint64_t(sections.plain.size()));
    PutItspHeader(out, project.language);
    out.append(*chunk);
    out.append(sections.plain);
    return {out, {}};
}

}  // namespace zyurven::chmpack
