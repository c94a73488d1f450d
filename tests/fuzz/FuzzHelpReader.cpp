// Fuzz target: any bytes as the help file. Opening it, its context map and
// reading each of its files must stay within what was given and within the
// limits, and every page read is prepared as the help window would.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>

#include "help/ChmArchive.h"
#include "help/ChmLibrary.h"
#include "help/HelpPage.h"

using namespace zyurven;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Files read from one input; an archive may list thousands.
constexpr int kFilesRead = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::shared_ptr<const ChmLibrary> library = ChmLibrary::Load(kChmLibraryName);
    Check(library != nullptr);

    const auto archive = ChmArchive::FromBytes(library,
                                               QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!archive)
        return 0;
    for (const quint32 context : {1001u, 1002u, 0u, 0xffffffffu}) {
        const QString topic = archive->TopicForContext(context);
        Check(topic.isEmpty() || archive->Contains(topic.section(u'#', 0, 0)));
    }
    Check(archive->DefaultTopic().isEmpty() || archive->Contains(archive->DefaultTopic()));

    int files = 0;
    for (const QString& path : archive->Paths()) {
        if (++files > kFilesRead)
            break;
        Check(archive->Contains(path));
        const auto bytes = archive->Read(path);
        if (!bytes)
            continue;
        Check(quint64(bytes->size()) <= ChmArchive::kMaxEntrySize);
        help::PreparePage(*bytes);
    }
    return 0;
}
