// A library of the system loaded by name while the program runs, so that a
// machine without it goes without what it offers and nothing else.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace zyurven {

class SharedLibrary {
public:
    // Loads the library with the system's ordinary search, its own
    // dependencies resolved at once and its names kept to itself. Null when
    // it cannot be loaded (missing, of the wrong kind, or named by nothing).
    static std::unique_ptr<SharedLibrary> Load(const char* name);

    // Let go when the object goes: nothing found in it may be used after.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of the function called `symbol`, or null when the library
    // has none.
    void* Find(const char* symbol) const;

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace zyurven
