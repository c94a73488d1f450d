// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrefaultedImage.h"

#include <sys/mman.h>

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

}  // namespace

QImage NewPrefaultedImage(QSize size)
{
    constexpr QImage::Format kFormat = QImage::Format_RGB32;
    if (size.isEmpty())
        return QImage(size, kFormat);
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(rowBytes) * size_t(size.height());
    // Fresh memory otherwise comes in page by page as it is first written,
    // one fault at a time (about 10 µs each on a virtual machine).
    // MAP_POPULATE: every page is mapped by this one call.
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (address == MAP_FAILED)
        return QImage(size, kFormat);
    return QImage(static_cast<uchar*>(address), size.width(), size.height(), rowBytes, kFormat, Unmap,
                  new Mapping{address, bytes});
}

}  // namespace zyurven
