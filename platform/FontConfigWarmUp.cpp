// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace zyurven {

// Fontconfig reads its configuration and font caches on first use, which
// takes several milliseconds. It is thread-safe: a second FcInit, from Qt,
// finds the configuration loaded, or waits for it.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    reader_.join();
}

}  // namespace zyurven
