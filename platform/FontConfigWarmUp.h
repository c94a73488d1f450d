// Fontconfig reads its configuration and font caches on first use, which
// takes several milliseconds. The first use comes when the main window
// measures its menu bar; by then this object has had that reading done on
// another thread, while the application object connected to the display.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace zyurven {

class FontConfigWarmUp {
public:
    // Starts the reading on a thread of its own.
    FontConfigWarmUp();
    // Waits for the reading to end.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread reader_;
};

}  // namespace zyurven
