// The CHM reading library (libmspack), loaded by name while the program runs.
// It is never linked: a machine without it only goes without help.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

struct mspack_system;
struct mschm_decompressor;

namespace zyurven {

class SharedLibrary;

// The library that the help viewer loads by default.
inline constexpr const char* kChmLibraryName = "libmspack.so.0";

class ChmLibrary {
public:
    // Loads the library with the system's ordinary search and looks up the
    // functions the reader uses. Null when the library cannot be loaded,
    // lacks one of them, or was built for another file offset size or an
    // older reader interface (the library is then released at once).
    static std::shared_ptr<const ChmLibrary> Load(const char* name);

    ~ChmLibrary();
    ChmLibrary(const ChmLibrary&) = delete;
    ChmLibrary& operator=(const ChmLibrary&) = delete;

    mschm_decompressor* (*createDecompressor)(mspack_system* system) = nullptr;
    void (*destroyDecompressor)(mschm_decompressor* decompressor) = nullptr;

private:
    explicit ChmLibrary(std::unique_ptr<SharedLibrary> library);
    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace zyurven
