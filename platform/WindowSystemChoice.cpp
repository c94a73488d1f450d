// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystemChoice.h"

#include <QByteArray>
#include <QtGlobal>

namespace zyurven {

void PreferX11()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the platforms of the list in turn.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

}  // namespace zyurven
