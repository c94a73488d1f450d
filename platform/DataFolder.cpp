// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zyurven {

QString GameDataFolder()
{
    // Empty when Qt reports no writable data location, and then no folder is made.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    QString folder = data + QStringLiteral("/zyurven");
    // A folder that already exists is answered as it is and its permissions are left alone, so
    // only a folder made here is set to owner-only access.
    if (QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

}  // namespace zyurven
