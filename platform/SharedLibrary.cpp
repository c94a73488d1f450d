// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedLibrary.h"

#include <dlfcn.h>

namespace zyurven {

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const char* name)
{
    // A null name would make dlopen answer the main program's own handle.
    if (name == nullptr || *name == '\0')
        return nullptr;
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    // Made with new, since make_unique cannot reach the private constructor.
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary()
{
    ::dlclose(handle_);
}

void* SharedLibrary::Find(const char* symbol) const
{
    return ::dlsym(handle_, symbol);
}

}  // namespace zyurven
