// Links handed to the desktop, which opens them with the player's own
// programs: a web address in the browser, a mailto: link in the mail program.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zyurven {

// Hands `target` to the desktop as it stands, without waiting for it and
// without looking at the result; the target is never read by a shell.
void OpenWithDesktop(const QString& target);

}  // namespace zyurven
