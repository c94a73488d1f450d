// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ChmArchive.h"

#include "dialogs/ChmFormat.h"
#include "dialogs/ChmLibrary.h"

#include <QFile>

namespace zyurven {

namespace {

// Files larger than this are not read into memory; a help file has no such files.
constexpr LONGUINT64 kMaxObjectSize = 64u * 1024 * 1024;

}  // namespace

// A null library gives null before any file is touched. The path goes to the library's C open call
// in the local file-name encoding, and the new archive keeps both the open handle and a share of
// the library.
std::unique_ptr<ChmArchive> ChmArchive::Open(std::shared_ptr<const ChmLibrary> library,
                                             const QString& path)
{
    if (!library)
        return nullptr;
    chmFile* file = library->open(QFile::encodeName(path).constData());
    if (file == nullptr)
        return nullptr;
    return std::unique_ptr<ChmArchive>(new ChmArchive(std::move(library), file));
}

ChmArchive::ChmArchive(std::shared_ptr<const ChmLibrary> library, chmFile* file)
    : library_(std::move(library)), file_(file)
{
    // A missing or unreadable "/#SYSTEM" leaves the title and default topic empty. The default
    // topic is kept only when Contains finds it, so Home never offers a page the archive lacks.
    if (const auto system = Read(QStringLiteral("/#SYSTEM"))) {
        const chm::SystemInfo info = chm::ParseSystem(*system);
        title_ = info.title;
        if (Contains(info.defaultTopic))
            defaultTopic_ = info.defaultTopic;
    }
}

ChmArchive::~ChmArchive()
{
    // The handle is closed through `library_`, whose shared pointer keeps the library loaded until
    // after this call.
    library_->close(file_);
}

bool ChmArchive::Contains(const QString& archivePath) const
{
    // An empty path is refused without asking the library.
    if (archivePath.isEmpty())
        return false;
    chmUnitInfo unit{};
    return library_->resolveObject(file_, archivePath.toUtf8().constData(), &unit)
           == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> ChmArchive::Read(const QString& archivePath) const
{
    if (archivePath.isEmpty())
        return std::nullopt;
    chmUnitInfo unit{};
    if (library_->resolveObject(file_, archivePath.toUtf8().constData(), &unit)
        != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // Objects over 64 MiB give nothing rather than a buffer of that size.
    if (unit.length > kMaxObjectSize)
        return std::nullopt;
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    // A zero-length object comes back as an empty array, without a retrieve call.
    if (unit.length == 0)
        return data;
    const LONGINT64 read = library_->retrieveObject(
        file_, &unit, reinterpret_cast<unsigned char*>(data.data()), 0, LONGINT64(unit.length));
    // A short read gives nothing, so partial data is never returned.
    if (read != LONGINT64(unit.length))
        return std::nullopt;
    return data;
}

QString ChmArchive::TopicForContext(quint32 context) const
{
    // Both files are read again on every call; nothing is cached.
    const auto ivb = Read(QStringLiteral("/#IVB"));
    const auto strings = Read(QStringLiteral("/#STRINGS"));
    if (!ivb || !strings)
        return {};
    const auto name = chm::ContextName(*ivb, *strings, context);
    if (!name)
        return {};
    // The mapped name becomes an archive path through ArchivePathFor, which tests each candidate
    // it tries with Contains.
    return chm::ArchivePathFor(QString::fromUtf8(*name),
                               [this](const QString& candidate) { return Contains(candidate); });
}

}  // namespace zyurven
