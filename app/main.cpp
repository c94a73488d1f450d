// Пасьянс "Зюрвень": a two-deck patience.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigWarmUp.h"
#include "Startup.h"

int main(int argc, char** argv)
{
    const zyurven::FontConfigWarmUp fonts;
    return zyurven::RunApplication(argc, argv);
}
