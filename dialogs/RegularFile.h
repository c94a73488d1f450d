// Reading a whole file that must be a plain regular file of a sane size.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zyurven {

// The bytes of the file at `path`, or nothing when it cannot be read, is not
// a regular file (a FIFO, a device, a socket, a folder; links are followed)
// or holds more than `maxSize` bytes. Opening never blocks, whatever the
// name leads to, and nothing is read from a file that is refused.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize);

}  // namespace zyurven
