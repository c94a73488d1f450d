// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFolder.h"

#include <QStandardPaths>

namespace zyurven {

QString SettingsFolder()
{
    // $XDG_CONFIG_HOME, or ~/.config without it: where QSettings keeps the
    // files of its UserScope. QSettings itself fixes the folder at first use.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

}  // namespace zyurven
