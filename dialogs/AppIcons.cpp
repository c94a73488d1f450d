// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AppIcons.h"

#include <array>

namespace zyurven {

namespace {

// Resource stems, drawn at build time as :/icons/<stem>-16.png and -32.png.
constexpr std::array<const char*, kDisguiseIconCount> kDisguiseStems = {
    "calculator", "explorer", "firefox", "ie",      "messenger", "mycomp",
    "notepad",    "outlook",  "paint",   "winamp",  "wordpad",
};

// Built anew on each call: an icon only records its files and reads them when
// first painted, and no pixmap outlives the application object.
QIcon Load(const char* stem) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(stem)).arg(size),
                     QSize(size, size));
    return icon;
}

}  // namespace

QIcon MainIcon() { return Load("main"); }

QIcon DisguiseIcon(int row) {
    if (row < 0 || row >= kDisguiseIconCount)
        return MainIcon();
    return Load(kDisguiseStems[row]);
}

QIcon IconByName(const QString& name) {
    if (name == QLatin1String("AICON_MAIN"))
        return MainIcon();
    if (!name.startsWith(QLatin1String("ICON_")))
        return {};
    const QString stem = name.mid(5).toLower();
    for (int row = 0; row < kDisguiseIconCount; ++row) {
        if (stem == QLatin1String(kDisguiseStems[row]))
            return DisguiseIcon(row);
    }
    return {};
}

}  // namespace zyurven
