// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmMemorySystem.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace zyurven::chm {

// From() casts the library's mspack_system pointer straight to MemorySystem, which holds only for
// a standard-layout class whose first member is base_.
static_assert(std::is_standard_layout_v<MemorySystem>);

// The handle the library gets back from Open. `position` is the read offset into the archive and
// is unused for writing, since writes always append to the output vector.
struct MemorySystem::File {
    MemorySystem* owner;
    bool writing;
    std::size_t position;
};

namespace {

// The system whose scope is open on this thread.
thread_local MemorySystem* activeSystem = nullptr;

// Each block the library gets starts with this header, so that freeing it
// credits the system that paid for it.
struct alignas(std::max_align_t) BlockHeader {
    // Points at the counter of the system charged at allocation, so Free credits that system even
    // when another scope or none is active.
    std::size_t* allocated;
    std::size_t size;
};

}  // namespace

// Fills the callback table the library calls through. Every entry is a static function that finds
// its state through the handle, the self pointer or the active scope.
MemorySystem::MemorySystem(std::span<const unsigned char> archive) : archive_(archive)
{
    base_.open = &Open;
    base_.close = &Close;
    base_.read = &Read;
    base_.write = &Write;
    base_.seek = &Seek;
    base_.tell = &Tell;
    base_.message = &Message;
    base_.alloc = &Alloc;
    base_.free = &Free;
    base_.copy = &Copy;
    base_.null_ptr = nullptr;
}

// Open refuses the output name until this has set a vector.
void MemorySystem::SetOutput(std::vector<unsigned char>* output, std::size_t limit)
{
    output_ = output;
    outputLimit_ = limit;
}

// The previous system is restored on destruction, so nested scopes on one thread unwind correctly.
MemorySystem::Scope::Scope(MemorySystem& system) : previous_(activeSystem)
{
    activeSystem = &system;
}

MemorySystem::Scope::~Scope()
{
    activeSystem = previous_;
}

MemorySystem* MemorySystem::From(mspack_system* self)
{
    // Standard layout with the library's structure first: the two addresses are one.
    return reinterpret_cast<MemorySystem*>(self);
}

// Exactly two combinations open anything: the archive name for reading and the output name for
// writing. A failed nothrow allocation returns null, which the library sees as a failed open.
mspack_file* MemorySystem::Open(mspack_system* self, const char* name, int mode)
{
    if (self == nullptr || name == nullptr)
        return nullptr;
    MemorySystem* system = From(self);
    bool writing = false;
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, kArchiveName) == 0)
        writing = false;
    else if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, kOutputName) == 0 && system->output_ != nullptr)
        writing = true;
    else
        return nullptr;
    return reinterpret_cast<mspack_file*>(new (std::nothrow) File{system, writing, 0});
}

void MemorySystem::Close(mspack_file* file)
{
    delete reinterpret_cast<File*>(file);
}

int MemorySystem::Read(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<File*>(handle);
    if (file == nullptr || file->writing || bytes < 0 || (bytes > 0 && buffer == nullptr))
        return -1;
    const std::span<const unsigned char> archive = file->owner->archive_;
    // Position never exceeds the archive size, because Seek caps it and Read advances by at most
    // `left`. With a 100-byte archive at position 90, a 20-byte read returns 10 and the next one
    // returns 0.
    const std::size_t left = archive.size() - file->position;
    const std::size_t count = std::size_t(bytes) < left ? std::size_t(bytes) : left;
    if (count > 0)
        std::memcpy(buffer, archive.data() + file->position, count);
    file->position += count;
    return int(count);
}

int MemorySystem::Write(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<File*>(handle);
    if (file == nullptr || !file->writing || bytes < 0 || (bytes > 0 && buffer == nullptr))
        return -1;
    std::vector<unsigned char>* output = file->owner->output_;
    // The check subtracts so the sum cannot wrap. Each write keeps size within the limit: with
    // limit 10 and size 8, a 3-byte write fails and adds nothing.
    if (output == nullptr || std::size_t(bytes) > file->owner->outputLimit_ - output->size())
        return -1;
    const auto* data = static_cast<const unsigned char*>(buffer);
    output->insert(output->end(), data, data + bytes);
    return bytes;
}

int MemorySystem::Seek(mspack_file* handle, off_t offset, int mode)
{
    auto* file = reinterpret_cast<File*>(handle);
    if (file == nullptr || file->writing)
        return -1;
    const std::size_t size = file->owner->archive_.size();
    off_t from = 0;
    switch (mode) {
    case MSPACK_SYS_SEEK_START:
        from = 0;
        break;
    case MSPACK_SYS_SEEK_CUR:
        from = off_t(file->position);
        break;
    case MSPACK_SYS_SEEK_END:
        from = off_t(size);
        break;
    default:
        return -1;
    }
    off_t target = 0;
    // A target equal to the size, the end, is allowed, but one past it or below zero fails and
    // leaves the position unchanged.
    if (__builtin_add_overflow(from, offset, &target) || target < 0 || std::size_t(target) > size)
        return -1;
    file->position = std::size_t(target);
    return 0;
}

off_t MemorySystem::Tell(mspack_file* handle)
{
    const auto* file = reinterpret_cast<const File*>(handle);
    return file == nullptr ? -1 : off_t(file->position);
}

void MemorySystem::Message(mspack_file*, const char*, ...)
{
    // The library's warnings about damaged files are not shown anywhere.
}

void* MemorySystem::Alloc(mspack_system*, std::size_t bytes)
{
    // Charged to the scope's system, not to `self`. Without an open scope every allocation fails.
    MemorySystem* system = activeSystem;
    // The first test bounds `bytes` alone, so adding the header in the second cannot wrap. With 63
    // MiB held, a 2 MiB request fails.
    if (system == nullptr || bytes > kAllocationLimit - system->allocated_ ||
        sizeof(BlockHeader) + bytes > kAllocationLimit - system->allocated_)
        return nullptr;
    void* block = std::malloc(sizeof(BlockHeader) + bytes);
    if (block == nullptr)
        return nullptr;
    const std::size_t size = sizeof(BlockHeader) + bytes;
    system->allocated_ += size;
    auto* header = static_cast<BlockHeader*>(block);
    header->allocated = &system->allocated_;
    header->size = size;
    // The header's max_align_t alignment keeps the returned address suitably aligned for any type.
    return header + 1;
}

void MemorySystem::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    // Subtracts the full size recorded at allocation, header included, from the counter that was
    // charged.
    auto* header = static_cast<BlockHeader*>(pointer) - 1;
    *header->allocated -= header->size;
    std::free(header);
}

void MemorySystem::Copy(void* source, void* destination, std::size_t bytes)
{
    // memmove, so overlapping ranges are copied correctly.
    if (bytes > 0)
        std::memmove(destination, source, bytes);
}

}  // namespace zyurven::chm
