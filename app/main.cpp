// Пасьянс "Зюрвень": a two-deck patience.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "Startup.h"
#include "platform/FileSizeSignal.h"
#include "platform/FontConfigWarmUp.h"

// Of the command line only --assist is read (the assist mode); anything else
// is ignored, and none of it is handed to Qt.
int main(int argc, char** argv)
{
    zyurven::IgnoreFileSizeSignal();
    const zyurven::FontConfigWarmUp fonts;
    bool assist = false;
    for (int i = 1; i < argc; ++i)
        assist = assist || std::string_view(argv[i]) == "--assist";
    return zyurven::RunApplication(assist ? zyurven::Mode::Assist : zyurven::Mode::Described);
}
