// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrefaultedImage.h"

#include <sys/mman.h>

#include <cstdint>

namespace zyurven {

namespace {

struct Mapping {
    void* address;
    size_t bytes;
};

void Unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

// The system's huge pages (transparent huge pages of 2 MB).
constexpr size_t kHugePage = size_t(2) << 20;

// `bytes` of fresh memory that starts on a huge page, asked to be kept in
// huge pages where the system allows it, and written to once before it is
// handed out: a picture of several megabytes (the board at twice the size)
// then comes in a few pieces instead of a thousand pages one by one, which
// measured 10 to 15 ms for 4 MB on a virtual machine here against 0.5 ms.
// What lies past the last whole huge page comes in ordinary pages. MAP_FAILED
// when the memory cannot be had.
void* MapInHugePages(size_t bytes)
{
    void* mapped = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return MAP_FAILED;
    auto* raw = static_cast<char*>(mapped);
    const uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    char* aligned = raw + (start - reinterpret_cast<uintptr_t>(raw));
    if (aligned > raw)
        munmap(raw, size_t(aligned - raw));
    char* const end = raw + bytes + kHugePage;
    if (end > aligned + bytes)
        munmap(aligned + bytes, size_t(end - (aligned + bytes)));
    // Either may be refused (huge pages switched off, an older kernel): the
    // memory then comes page by page as it is written, as elsewhere.
    madvise(aligned, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(aligned, bytes, MADV_POPULATE_WRITE);
#endif
    return aligned;
}

}  // namespace

QImage NewPrefaultedImage(QSize size)
{
    constexpr QImage::Format kFormat = QImage::Format_RGB32;
    if (size.isEmpty())
        return QImage(size, kFormat);
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(rowBytes) * size_t(size.height());
    void* address = bytes >= kHugePage ? MapInHugePages(bytes) : MAP_FAILED;
    // Fresh memory otherwise comes in page by page as it is first written,
    // one fault at a time (about 10 µs each on a virtual machine).
    // MAP_POPULATE: every page is mapped by this one call.
    if (address == MAP_FAILED)
        address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (address == MAP_FAILED)
        return QImage(size, kFormat);
    return QImage(static_cast<uchar*>(address), size.width(), size.height(), rowBytes, kFormat, Unmap,
                  new Mapping{address, bytes});
}

}  // namespace zyurven
