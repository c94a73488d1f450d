// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmArchive.h"

#include "help/ChmFormat.h"
#include "help/ChmLibrary.h"
#include "help/ChmMemorySystem.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <mspack.h>

#include <span>

namespace zyurven {

namespace {

// Lowercasing makes every lookup case-insensitive: "/#SYSTEM" and "/#system" find the same entry,
// and two listed paths that differ only in case share one key.
QString Key(const QString& archivePath)
{
    return archivePath.toLower();
}

// The header of a CHM file carries two class identifiers that differ in their
// first byte only ({7C01FD10-...} and {7C01FD11-...}). Free Pascal's chmcmd
// writes the first one twice; such a file is read as if it carried both.
void AcceptChmcmdHeader(QByteArray& bytes)
{
    constexpr qsizetype kFirstGuid = 0x18;
    constexpr qsizetype kSecondGuid = 0x28;
    constexpr qsizetype kGuidSize = 16;
    // Nothing changes unless the data holds both identifiers, starts with "ITSF", the first
    // identifier begins with 0x10 and the two identifiers are equal.
    if (bytes.size() < kSecondGuid + kGuidSize || !bytes.startsWith("ITSF") || bytes.at(kFirstGuid) != '\x10' ||
        QByteArrayView(bytes).sliced(kFirstGuid, kGuidSize) != QByteArrayView(bytes).sliced(kSecondGuid, kGuidSize))
        return;
    bytes[kSecondGuid] = '\x11';
}

}  // namespace

std::unique_ptr<ChmArchive> ChmArchive::Open(std::shared_ptr<const ChmLibrary> library, const QString& path)
{
    // A null library or an empty path fails before any file is opened.
    if (!library || path.isEmpty())
        return nullptr;
    RegularFile file(QFile::encodeName(path).constData());
    if (!file.IsOpen() || file.size() > kMaxFileSize)
        return nullptr;
    // One byte more than the file held when it was opened: a file that grows
    // while it is read is refused.
    QByteArray bytes(qsizetype(file.size()) + 1, Qt::Uninitialized);
    const int64_t read = file.ReadUpTo(std::span(reinterpret_cast<uint8_t*>(bytes.data()), size_t(bytes.size())));
    // A negative count is a read error, and a count above the size at opening means the file grew.
    // A shorter read is kept, cut to what arrived.
    if (read < 0 || read > file.size())
        return nullptr;
    bytes.truncate(qsizetype(read));
    return FromBytes(std::move(library), std::move(bytes));
}

std::unique_ptr<ChmArchive> ChmArchive::FromBytes(std::shared_ptr<const ChmLibrary> library, QByteArray bytes)
{
    // Checked again because FromBytes is also called directly with bytes.
    if (!library || bytes.size() > kMaxFileSize)
        return nullptr;
    AcceptChmcmdHeader(bytes);
    std::unique_ptr<ChmArchive> archive(new ChmArchive(std::move(library), std::move(bytes)));
    if (!archive->ReadDirectory())
        return nullptr;
    // The title and default topic come from /#SYSTEM when it is listed and readable; otherwise
    // they keep their initial values. A default topic that is not a listed path is dropped.
    if (const auto system = archive->Read(QStringLiteral("/#SYSTEM"))) {
        const chm::SystemInfo info = chm::ParseSystem(*system);
        archive->title_ = info.title;
        if (archive->Contains(info.defaultTopic))
            archive->defaultTopic_ = info.defaultTopic;
    }
    return archive;
}

// system_ gets a span into bytes_, so bytes_ must already hold the moved data. Members start in
// declaration order, which has to put bytes_ before system_.
ChmArchive::ChmArchive(std::shared_ptr<const ChmLibrary> library, QByteArray bytes)
    : bytes_(std::move(bytes)),
      system_(std::make_unique<chm::MemorySystem>(
          std::span(reinterpret_cast<const unsigned char*>(bytes_.constData()), size_t(bytes_.size())))),
      library_(std::move(library))
{
}

ChmArchive::~ChmArchive()
{
    // The scope makes this archive's memory system the one libmspack's callbacks use while the
    // header is closed and the decompressor destroyed. The header is closed first because the
    // decompressor opened it.
    const chm::MemorySystem::Scope scope(*system_);
    if (decompressor_ != nullptr) {
        if (header_ != nullptr)
            decompressor_->close(decompressor_, header_);
        library_->destroyDecompressor(decompressor_);
    }
}

bool ChmArchive::ReadDirectory()
{
    const chm::MemorySystem::Scope scope(*system_);
    decompressor_ = library_->createDecompressor(system_->System());
    if (decompressor_ == nullptr)
        return false;
    // A damaged directory may still give some files: those are used.
    header_ = decompressor_->open(decompressor_, chm::MemorySystem::kArchiveName);
    if (header_ == nullptr)
        return false;

    const quint64 size = quint64(bytes_.size());
    if (header_->sec0.offset < 0 || quint64(header_->sec0.offset) > size)
        return false;
    // Uncompressed entry offsets count from this start of the uncompressed section within bytes_.
    uncompressedStart_ = quint64(header_->sec0.offset);

    qsizetype listed = 0;
    for (const mschmd_file* file = header_->files; file != nullptr; file = file->next) {
        // Every listed file counts, even one skipped below, so a directory longer than kMaxEntries
        // fails the whole archive.
        if (++listed > kMaxEntries)
            return false;
        if (file->filename == nullptr || file->section == nullptr || file->offset < 0 || file->length < 0)
            continue;
        const quint64 offset = quint64(file->offset);
        const quint64 length = quint64(file->length);
        // Section 1 is the compressed section and 0 the uncompressed one; files in any other
        // section are skipped.
        const bool compressed = file->section->id == 1;
        if (!compressed && file->section->id != 0)
            continue;
        // Only files that lie wholly where they can be read are listed.
        const quint64 room = compressed ? kMaxContentSize : size - uncompressedStart_;
        // Checking offset against room first lets room - offset take the place of offset + length,
        // which could overflow. With room 100 and offset 90, a length of 20 exceeds 10 and the
        // file is skipped.
        if (length > kMaxEntrySize || offset > room || length > room - offset)
            continue;
        const QString path = QString::fromUtf8(file->filename);
        if (path.isEmpty())
            continue;
        entries_.insert(Key(path), Entry{path, compressed, offset, length});
        // contentLength_ ends up as the furthest end of any compressed file, so decoding stops
        // there.
        if (compressed)
            contentLength_ = qMax(contentLength_, offset + length);
    }
    return true;
}

bool ChmArchive::DecodeContent() const
{
    if (contentState_ == Content::NotDecoded) {
        // The compressed files lie one after another in one stream: it is
        // decoded once, as far as the last of them reaches.
        contentState_ = Content::Failed;
        // The state is Failed before the attempt, so a failed decode is never retried. It becomes
        // Decoded only when libmspack reports success and exactly contentLength_ bytes arrived;
        // otherwise the swap frees the buffer's memory.
        content_.clear();
        // A file record covering the compressed section from offset 0 to contentLength_, extracted
        // into content_ through the memory system's output name.
        mschmd_file whole{};
        whole.section = &header_->sec1.base;
        whole.offset = 0;
        whole.length = off_t(contentLength_);
        whole.filename = const_cast<char*>("::DataSpace/Storage/MSCompressed/Content");
        const chm::MemorySystem::Scope scope(*system_);
        system_->SetOutput(&content_, size_t(contentLength_));
        const int error = decompressor_->extract(decompressor_, &whole, chm::MemorySystem::kOutputName);
        // The output is cleared right after extraction, so no later callback can write into
        // content_.
        system_->SetOutput(nullptr, 0);
        if (error == MSPACK_ERR_OK && content_.size() == contentLength_)
            contentState_ = Content::Decoded;
        else
            std::vector<unsigned char>().swap(content_);
    }
    return contentState_ == Content::Decoded;
}

bool ChmArchive::Contains(const QString& archivePath) const
{
    return !archivePath.isEmpty() && entries_.contains(Key(archivePath));
}

std::optional<QByteArray> ChmArchive::Read(const QString& archivePath) const
{
    if (archivePath.isEmpty())
        return std::nullopt;
    const auto found = entries_.constFind(Key(archivePath));
    if (found == entries_.cend())
        return std::nullopt;
    const Entry& entry = *found;
    // An empty file gives an empty array without decoding the compressed stream.
    if (entry.length == 0)
        return QByteArray();
    if (!entry.compressed)
        return bytes_.mid(qsizetype(uncompressedStart_ + entry.offset), qsizetype(entry.length));
    if (!DecodeContent())
        return std::nullopt;
    // Within bounds: ReadDirectory kept offset + length at or below contentLength_, which is
    // content_'s size after a successful decode.
    return QByteArray(reinterpret_cast<const char*>(content_.data() + entry.offset), qsizetype(entry.length));
}

QList<QString> ChmArchive::Paths() const
{
    QList<QString> paths;
    paths.reserve(entries_.size());
    // Paths come back in their original case, in the container's order.
    for (const Entry& entry : entries_)
        paths.append(entry.path);
    return paths;
}

QString ChmArchive::TopicForContext(quint32 context) const
{
    // Both /#IVB and /#STRINGS must be readable. Any failure, or a context without a name, gives
    // an empty string. A found name becomes a path through ArchivePathFor, which checks each
    // candidate against the listed paths.
    const auto ivb = Read(QStringLiteral("/#IVB"));
    const auto strings = Read(QStringLiteral("/#STRINGS"));
    if (!ivb || !strings)
        return {};
    const auto name = chm::ContextName(*ivb, *strings, context);
    if (!name)
        return {};
    return chm::ArchivePathFor(QString::fromUtf8(*name),
                               [this](const QString& candidate) { return Contains(candidate); });
}

}  // namespace zyurven
