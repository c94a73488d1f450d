// Пасьянс "Зюрвень": a two-deck patience.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"
#include "platform/FileSizeSignal.h"
#include "platform/FontConfigWarmUp.h"

// The command line is not read, not even handed to Qt.
int main()
{
    zyurven::IgnoreFileSizeSignal();
    const zyurven::FontConfigWarmUp fonts;
    return zyurven::RunApplication();
}
