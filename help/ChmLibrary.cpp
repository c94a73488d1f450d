// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmLibrary.h"

#include <mspack.h>

#include <type_traits>
#include <utility>

#include "platform/SharedLibrary.h"

namespace zyurven {

static_assert(std::is_same_v<decltype(ChmLibrary::createDecompressor), decltype(&::mspack_create_chm_decompressor)>);
static_assert(std::is_same_v<decltype(ChmLibrary::destroyDecompressor), decltype(&::mspack_destroy_chm_decompressor)>);

namespace {

template <typename Function>
bool Resolve(const SharedLibrary& library, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(library.Find(symbol));
    return function != nullptr;
}

// The version of the system interface the reader implements, and of the CHM
// reader interface whose functions it calls (open, close, extract).
constexpr int kSystemInterface = 1;
constexpr int kChmReaderInterface = 1;

}  // namespace

ChmLibrary::ChmLibrary(std::unique_ptr<SharedLibrary> library) : library_(std::move(library)) {}

std::shared_ptr<const ChmLibrary> ChmLibrary::Load(const char* name)
{
    std::unique_ptr<SharedLibrary> loaded = SharedLibrary::Load(name);
    if (!loaded)
        return nullptr;
    // From here on the library is released with the object, also on failure.
    std::shared_ptr<ChmLibrary> library(new ChmLibrary(std::move(loaded)));
    const SharedLibrary& functions = *library->library_;
    decltype(&::mspack_version) version = nullptr;
    decltype(&::mspack_sys_selftest_internal) selfTest = nullptr;
    if (!Resolve(functions, "mspack_create_chm_decompressor", library->createDecompressor) ||
        !Resolve(functions, "mspack_destroy_chm_decompressor", library->destroyDecompressor) ||
        !Resolve(functions, "mspack_version", version) || !Resolve(functions, "mspack_sys_selftest_internal", selfTest))
        return nullptr;
    // The library must agree on the size of file offsets, still speak the
    // system interface the reader provides, and offer the reader calls it uses.
    if (selfTest(int(sizeof(off_t))) != MSPACK_ERR_OK || version(MSPACK_VER_SYSTEM) != kSystemInterface ||
        version(MSPACK_VER_MSCHMD) < kChmReaderInterface)
        return nullptr;
    return library;
}

ChmLibrary::~ChmLibrary() = default;

}  // namespace zyurven
