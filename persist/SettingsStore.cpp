// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <memory>
#include <string>

#include "persist/RegistryFormat.h"
#include "persist/SettingsTable.h"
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

// QSettings opens the file to read it, and to write it takes a lock file
// beside it ("<file>.lock"), then puts a new file in the old one's place
// (following a link to it). It is handed only what it can do that with
// safely: a regular file or none at all, and a lock that is a regular file or
// none. A FIFO would block the read for ever, a device behind a link would be
// replaced by a regular file, and a folder in the lock's place would be
// waited on for ever. (A lock file left by a run that died is taken over
// once its owner is gone or it is half a minute old.)
bool RegularOrMissing(const QString& path)
{
    const QFileInfo info(path);  // a link counts as what it names
    return !info.exists() || info.isFile();
}

bool MayRead()
{
    return RegularOrMissing(SettingsFilePath());
}

bool MayWrite()
{
    const QString path = SettingsFilePath();
    return RegularOrMissing(path) && RegularOrMissing(path + QStringLiteral(".lock"));
}

// The file, opened afresh; only when MayRead(). The explicit file name
// (rather than organisation and application) keeps QSettings from also
// consulting the system-wide /etc/xdg files.
std::unique_ptr<QSettings> OpenStore()
{
    auto store = std::make_unique<QSettings>(SettingsFilePath(), RegistryFormat());
    store->setAtomicSyncRequired(true);
    return store;
}

int32_t ReadInteger(const QSettings& key, const SettingsValue& value)
{
    if (!key.contains(Name(value)))
        Raise("Failed to get data for", value);
    const std::optional<int32_t> number = RegistryInteger(key.value(Name(value)));
    if (!number)
        Raise("Invalid data type for", value);
    return *number;
}

QString ReadString(const QSettings& key, const SettingsValue& value)
{
    if (!key.contains(Name(value)))
        Raise("Failed to get data for", value);
    const std::optional<QString> text = RegistryString(key.value(Name(value)));
    if (!text)
        Raise("Invalid data type for", value);
    return *text;
}

// Reads one value into the field that keeps it.
void ReadField(const QSettings& key, const SettingsValue& value, Settings& settings)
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

// True when the file now parses and holds the key's version: our write landed.
bool FileHoldsKey()
{
    if (!MayRead())
        return false;
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QSettings::SettingsMap map;
    return ReadRegistryDevice(file, map) && map.contains(kKeyGroup + u'/' + Name(kSettingsValues[0]));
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
    // A file or lock that is no regular one is refused, never replaced.
    if (!MayWrite())
        Raise("Failed to set data for", first);

    std::unique_ptr<QSettings> store = OpenStore();
    const bool readCleanly = store->status() == QSettings::NoError;

    store->remove(kKeyGroup);
    store->beginGroup(kKeyGroup);
    for (const SettingsValue& value : kSettingsValues)
        store->setValue(Name(value), StoredForm(value, settings));
    store->endGroup();
    store->sync();

    // QSettings keeps the first error it met: after an old file it could not
    // read or parse, status() can no longer tell whether the write worked, so
    // look at the file itself. The whole file is written in one go, so a
    // failure means that no value got in.
    const bool written = readCleanly ? store->status() == QSettings::NoError : FileHoldsKey();
    if (!written)
        Raise("Failed to set data for", first);
}

bool StoreIsValid()
{
    // Something in the file's place that is no regular file is a key that
    // cannot be opened.
    if (!MayRead())
        return false;
    std::unique_ptr<QSettings> store = OpenStore();
    // A file that cannot be read or parsed (or is larger than any settings
    // file could be) is a key that cannot be opened either.
    if (store->status() != QSettings::NoError)
        return false;
    store->beginGroup(kKeyGroup);
    if (store->childKeys().isEmpty() && store->childGroups().isEmpty())
        return false;  // no such key
    // The format version first, then the fields' values: present, of any
    // type.
    for (const SettingsValue& value : kSettingsValues) {
        if (!store->contains(Name(value)))
            return false;
        if (IsFormatVersion(value) && ReadString(*store, value) != QString::fromUtf8(value.defaultValue.text))
            return false;
    }
    return true;
}

void ReadSettings(Settings& settings)
{
    if (!MayRead())
        Raise("Failed to get data for", *kReadOrder[0]);
    std::unique_ptr<QSettings> store = OpenStore();
    store->beginGroup(kKeyGroup);

    for (const SettingsValue* value : kReadOrder)
        ReadField(*store, *value, settings);
}

}  // namespace zyurven
