// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string>

#include "persist/RegistryFormat.h"
#include "persist/SettingsTable.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"
#include "platform/SettingsFolder.h"

namespace zyurven {

namespace {

// The key "SOFTWARE\Quorvane\Zyurven" under HKEY_CURRENT_USER, as a group.
const QString kKeyGroup = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven");

QString Name(const SettingsValue& value)
{
    return QString::fromLatin1(value.name);
}

[[noreturn]] void Raise(const char* text, const SettingsValue& value)
{
    throw RegistryError(std::string(text) + " '" + value.name + "'");
}

// The file as one reading found it. The file is read, and written, by the
// store itself rather than through QSettings: QSettings looks at a file and
// then opens it by its name (so that a FIFO put in its place meanwhile holds
// it for ever), and it takes a lock beside the file to write it, waiting
// without end for a lock that a run which died left where it cannot be
// removed. The store opens only what it has found to be a regular file, reads
// that very file (RegularFile), and replaces it in one step without any lock:
// two runs share the file, and the last save wins.
struct StoreFile {
    bool missing = false;   // no file yet
    bool readable = false;  // a regular file, read
    bool parsed = false;    // ... no larger than a settings file can be, and parsed into `map`
    QSettings::SettingsMap map;
};

StoreFile ReadStoreFile()
{
    StoreFile store;
    RegularFile file(QFile::encodeName(SettingsFilePath()).constData());
    if (!file.IsOpen()) {
        // A FIFO, a device or a folder in the file's place (EISDIR, ENOTSUP)
        // is a key that cannot be opened, and is never replaced either.
        store.missing = file.error() == ENOENT;
        return store;
    }
    // One byte more than a settings file can hold: a larger one is not one.
    QByteArray text(qsizetype(std::min<int64_t>(file.size(), kRegistryTextMaxSize) + 1), Qt::Uninitialized);
    const int64_t got = file.ReadUpTo(std::span(reinterpret_cast<uint8_t*>(text.data()), size_t(text.size())));
    if (got < 0)
        return store;
    store.readable = true;
    text.truncate(qsizetype(got));
    // An empty file is an empty registry, as QSettings takes one.
    store.parsed = text.isEmpty() || ParseRegistryExport(text, store.map);
    if (!store.parsed)
        store.map.clear();
    return store;
}

// The values of the key in a parsed file, named as in the registry.
class Key {
public:
    explicit Key(const QSettings::SettingsMap& map) : map_(map) {}

    bool Exists() const
    {
        // A key exists with a value or a subkey: an export holds no empty one.
        const auto first = map_.lowerBound(kKeyGroup + u'/');
        return first != map_.end() && first.key().startsWith(kKeyGroup + u'/');
    }
    bool contains(const QString& name) const { return map_.contains(Path(name)); }
    QVariant value(const QString& name) const { return map_.value(Path(name)); }

private:
    static QString Path(const QString& name) { return kKeyGroup + u'/' + name; }

    const QSettings::SettingsMap& map_;
};

int32_t ReadInteger(const Key& key, const SettingsValue& value)
{
    if (!key.contains(Name(value)))
        Raise("Failed to get data for", value);
    const std::optional<int32_t> number = RegistryInteger(key.value(Name(value)));
    if (!number)
        Raise("Invalid data type for", value);
    return *number;
}

QString ReadString(const Key& key, const SettingsValue& value)
{
    if (!key.contains(Name(value)))
        Raise("Failed to get data for", value);
    const std::optional<QString> text = RegistryString(key.value(Name(value)));
    if (!text)
        Raise("Invalid data type for", value);
    return *text;
}

// Reads one value into the field that keeps it.
void ReadField(const Key& key, const SettingsValue& value, Settings& settings)
{
    switch (value.type) {
    case ValueType::Number: {
        const int32_t number = ReadInteger(key, value);
        const bool inRange = value.rows == 0 || (number >= 0 && number < value.rows);
        settings.*value.field.number = inRange ? number : value.defaultValue.number;
        break;
    }
    case ValueType::Flag:
        settings.*value.field.flag = ReadInteger(key, value) != 0;
        break;
    case ValueType::Text:
        settings.*value.field.text = ReadString(key, value).toLocal8Bit();
        break;
    }
}

// What a save writes for one value: a string or a 32-bit integer.
QVariant StoredForm(const SettingsValue& value, const Settings& settings)
{
    switch (value.type) {
    case ValueType::Number:
        return int{settings.*value.field.number};
    case ValueType::Flag:
        return settings.*value.field.flag ? 1 : 0;
    case ValueType::Text:
        if (IsFormatVersion(value))
            return QString::fromUtf8(value.defaultValue.text);
        return QString::fromLocal8Bit(settings.*value.field.text);
    }
    return {};
}

}  // namespace

QString SettingsFilePath()
{
    // Where QSettings(format, QSettings::UserScope, "Quorvane", "Zyurven")
    // puts its file.
    return SettingsFolder() + QStringLiteral("/Quorvane/Zyurven.reg");
}

void LoadSettings(Settings& settings)
{
    SetDefaults(settings);

    if (StoreIsValid())
        ReadSettings(settings);
    else
        SaveSettings(settings);
}

void SaveSettings(const Settings& settings)
{
    // A failure is reported for the first value written.
    const SettingsValue& first = kSettingsValues[0];
    // A file that is no regular one, or one that cannot be read, is refused,
    // never replaced.
    StoreFile store = ReadStoreFile();
    if (!store.missing && !store.readable)
        Raise("Failed to set data for", first);

    // The key goes with everything under it (and a value of its name in the
    // parent key, as QSettings removes a group); other keys stay. A file that
    // could not be parsed keeps nothing.
    QSettings::SettingsMap& map = store.map;
    map.removeIf(
        [](const auto& entry) { return entry.key() == kKeyGroup || entry.key().startsWith(kKeyGroup + u'/'); });
    for (const SettingsValue& value : kSettingsValues)
        map.insert(kKeyGroup + u'/' + Name(value), StoredForm(value, settings));
    const std::optional<QByteArray> text = WriteRegistryExport(map);
    if (!text)
        Raise("Failed to set data for", first);

    // The whole file is written beside the old one and renamed over it, so a
    // failure means that no value got in.
    const QString path = SettingsFilePath();
    if (!QDir().mkpath(QFileInfo(path).path()) ||
        !ReplaceFile(QFile::encodeName(path).toStdString(),
                     std::span(reinterpret_cast<const uint8_t*>(text->constData()), size_t(text->size())),
                     ReplaceTarget::RegularOnly)
             .ok())
        Raise("Failed to set data for", first);
}

bool StoreIsValid()
{
    // Something in the file's place that is no regular file, or a file that
    // cannot be read or parsed (or is larger than any settings file could
    // be), is a key that cannot be opened.
    const StoreFile store = ReadStoreFile();
    if (!store.parsed)
        return false;
    const Key key(store.map);
    if (!key.Exists())
        return false;  // no such key
    // The format version first, then the fields' values: present, of any
    // type.
    for (const SettingsValue& value : kSettingsValues) {
        if (!key.contains(Name(value)))
            return false;
        if (IsFormatVersion(value) && ReadString(key, value) != QString::fromUtf8(value.defaultValue.text))
            return false;
    }
    return true;
}

void ReadSettings(Settings& settings)
{
    // A file that cannot be read holds no values: the first read fails.
    const StoreFile store = ReadStoreFile();
    const Key key(store.map);
    for (const SettingsValue* value : kReadOrder)
        ReadField(key, *value, settings);
}

}  // namespace zyurven
