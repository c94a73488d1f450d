// The system's font configuration read ahead at start-up, on a thread of its
// own while the application object connects to the display, so that it is
// ready when the main window first measures a text.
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
