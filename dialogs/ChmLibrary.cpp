// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ChmLibrary.h"

#include <dlfcn.h>

namespace zyurven {

namespace {

// Stores the looked-up address, cast to the member's pointer type; false when the symbol is
// absent.
template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    return function != nullptr;
}

}  // namespace

std::shared_ptr<const ChmLibrary> ChmLibrary::Load(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // RTLD_NOW resolves every symbol at load, so a broken library fails here. RTLD_LOCAL keeps its
    // symbols away from other libraries.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    // From here on the library is released with the object, also on failure.
    std::shared_ptr<ChmLibrary> library(new ChmLibrary(handle));
    // A missing function returns null, and the shared pointer then deletes the object, whose
    // destructor unloads the library.
    if (!Resolve(handle, "chm_open", library->open) || !Resolve(handle, "chm_close", library->close)
        || !Resolve(handle, "chm_resolve_object", library->resolveObject)
        || !Resolve(handle, "chm_retrieve_object", library->retrieveObject))
        return nullptr;
    return library;
}

ChmLibrary::~ChmLibrary()
{
    dlclose(handle_);
}

}  // namespace zyurven
