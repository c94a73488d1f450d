// The file and memory services that the CHM reading library calls back into:
// the archive is read from memory, a file is extracted into memory, and every
// size the library asks for is checked first.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mspack.h>

#include <cstddef>
#include <span>
#include <vector>

namespace zyurven::chm {

class MemorySystem {
public:
    // The names the library is given: the archive to read, and the file an
    // extraction writes. No other name opens anything.
    static constexpr const char* kArchiveName = "help.chm";
    static constexpr const char* kOutputName = "extracted";

    // The most the library may hold allocated at once for one archive (its
    // directory entries and the decompressor's window among them).
    static constexpr std::size_t kAllocationLimit = std::size_t(64) << 20;

    // Reads `archive`, which must outlive the system.
    explicit MemorySystem(std::span<const unsigned char> archive);
    MemorySystem(const MemorySystem&) = delete;
    MemorySystem& operator=(const MemorySystem&) = delete;

    // What the library is handed; it stays valid as long as this object.
    mspack_system* System() { return &base_; }

    // The next extraction appends to `output`, at most `limit` bytes in all;
    // one byte more fails the write and so the extraction.
    void SetOutput(std::vector<unsigned char>* output, std::size_t limit);

    // Every call into the library runs inside a scope of its system: the
    // library's allocations are counted against that system's limit (some of
    // them reach the allocator through a copy of the system, so the count
    // cannot be found from the pointer the library passes).
    class Scope {
    public:
        explicit Scope(MemorySystem& system);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MemorySystem* previous_;
    };

    // Bytes the library holds allocated now.
    std::size_t Allocated() const { return allocated_; }

private:
    struct File;
    static MemorySystem* From(mspack_system* self);

    static mspack_file* Open(mspack_system* self, const char* name, int mode);
    static void Close(mspack_file* file);
    static int Read(mspack_file* file, void* buffer, int bytes);
    static int Write(mspack_file* file, void* buffer, int bytes);
    static int Seek(mspack_file* file, off_t offset, int mode);
    static off_t Tell(mspack_file* file);
    static void Message(mspack_file* file, const char* format, ...);
    static void* Alloc(mspack_system* self, std::size_t bytes);
    static void Free(void* pointer);
    static void Copy(void* source, void* destination, std::size_t bytes);

    // First, so that the library's pointer to it is a pointer to this object.
    mspack_system base_;
    std::span<const unsigned char> archive_;
    std::vector<unsigned char>* output_ = nullptr;
    std::size_t outputLimit_ = 0;
    std::size_t allocated_ = 0;
};

}  // namespace zyurven::chm
