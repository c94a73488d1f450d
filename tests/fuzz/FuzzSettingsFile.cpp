// Fuzz target: any bytes as the settings file, handed to the reader QSettings
// calls. A refused file must leave the values it was to be read into as they
// were; an accepted one must give values that the store can look at, that
// write out again, and that read back from what was written as they were
// (text that cannot stand between quotes comes back as its hex(1) form).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "persist/RegistryFormat.h"

using namespace zyurven;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The form `value` takes once written and read again.
QVariant AsWritten(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (!text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar(0)))
        return value;
    QByteArray utf16;
    for (QChar c : text) {
        utf16 += char(c.unicode() & 0xff);
        utf16 += char(c.unicode() >> 8);
    }
    return QVariant::fromValue(RawRegistryValue{1, utf16 + QByteArray(2, '\0')});
}

bool Same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<RawRegistryValue>())
        return a.value<RawRegistryValue>() == b.value<RawRegistryValue>();
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);

    // A value read before, which a refused file must leave alone.
    const QString earlier = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Earlier/kept");
    QSettings::SettingsMap map{{earlier, 7}};
    if (!ReadRegistryDevice(file, map)) {
        Check(map.size() == 1 && Same(map.value(earlier), 7));
        return 0;
    }

    // The store reads each value as an integer or as text, or neither.
    for (const QVariant& value : map) {
        RegistryInteger(value);
        RegistryString(value);
    }

    const std::optional<QByteArray> written = WriteRegistryExport(map);
    Check(written.has_value());
    QSettings::SettingsMap again;
    Check(ParseRegistryExport(*written, again));
    Check(again.keys() == map.keys());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        Check(Same(again.value(it.key()), AsWritten(it.value())));
    return 0;
}
