// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace zyurven {

// Fontconfig is thread-safe: a second FcInit, from Qt, finds the
// configuration loaded, or waits for it.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    reader_.join();
}

}  // namespace zyurven
