// The CHM reading library (chmlib), loaded by name while the program runs.
// It is never linked: a machine without it only goes without help.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chm_lib.h>

#include <memory>

namespace zyurven {

class ChmLibrary {
public:
    // Loads the library with the system's ordinary search and looks up the
    // four functions the viewer uses. Null when the library cannot be loaded
    // or lacks one of them (the library is then released at once).
    static std::shared_ptr<const ChmLibrary> Load(const char* name);

    ~ChmLibrary();
    ChmLibrary(const ChmLibrary&) = delete;
    ChmLibrary& operator=(const ChmLibrary&) = delete;

    decltype(&::chm_open) open = nullptr;
    decltype(&::chm_close) close = nullptr;
    decltype(&::chm_resolve_object) resolveObject = nullptr;
    decltype(&::chm_retrieve_object) retrieveObject = nullptr;

private:
    explicit ChmLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace zyurven
