// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopOpener.h"

#include <QProcess>
#include <QStringList>

namespace zyurven {

void OpenWithDesktop(const QString& target)
{
    // The freedesktop.org opener, with the target as its one argument,
    // started detached and without a shell.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

}  // namespace zyurven
