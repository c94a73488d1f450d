// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "persist/RegistryFormat.h"
#include "persist/RegularFile.h"
#include "persist/ReplaceFile.h"

namespace zyurven {

namespace {

using SettingsMap = QSettings::SettingsMap;

// The key "SOFTWARE\Quorvane\Zyurven" under HKEY_CURRENT_USER, as the prefix of
// its values' names in the map of the file.
const QString kKeyPrefix = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven/");

const QString kVersion = QStringLiteral("version");
const QString kSkin = QStringLiteral("skin");
const QString kApplication = QStringLiteral("application");
const QString kSecurity = QStringLiteral("security");
const QString kCaption = QStringLiteral("caption");

const QString kFormatVersion = QStringLiteral("1.0");
const QByteArray kDefaultCaption = "Калькулятор";

[[noreturn]] void Raise(const char* text, const QString& name)
{
    throw RegistryError(std::string(text) + " '" + name.toStdString() + "'");
}

// The file's map, or nothing when the file is missing, is no regular file,
// cannot be read, is larger than any settings file could be (it is then not
// read) or does not parse: a key that cannot be opened.
std::optional<SettingsMap> ReadStore()
{
    RegularFile file(QFile::encodeName(SettingsFilePath()).constData());
    if (!file.IsOpen() || file.size() > kRegistryTextMaxSize)
        return std::nullopt;
    // One byte more than may be there tells a file that grew meanwhile.
    QByteArray text(kRegistryTextMaxSize + 1, Qt::Uninitialized);
    const ssize_t got = file.ReadUpTo(std::span(reinterpret_cast<uint8_t*>(text.data()), size_t(text.size())));
    if (got < 0 || got > kRegistryTextMaxSize)
        return std::nullopt;
    text.truncate(got);
    SettingsMap map;
    if (!ParseRegistryExport(text, map))
        return std::nullopt;
    return map;
}

const QVariant* FindValue(const SettingsMap& map, const QString& name)
{
    const auto it = map.constFind(kKeyPrefix + name);
    return it == map.cend() ? nullptr : &it.value();
}

int32_t ReadInteger(const SettingsMap& map, const QString& name)
{
    const QVariant* stored = FindValue(map, name);
    if (!stored)
        Raise("Failed to get data for", name);
    const std::optional<int32_t> value = RegistryInteger(*stored);
    if (!value)
        Raise("Invalid data type for", name);
    return *value;
}

QString ReadString(const SettingsMap& map, const QString& name)
{
    const QVariant* stored = FindValue(map, name);
    if (!stored)
        Raise("Failed to get data for", name);
    const std::optional<QString> value = RegistryString(*stored);
    if (!value)
        Raise("Invalid data type for", name);
    return *value;
}

}  // namespace

QString SettingsFilePath()
{
    // Where QSettings(format, QSettings::UserScope, "Quorvane", "Zyurven")
    // would put its file. Asked anew on every call, so that a changed
    // XDG_CONFIG_HOME counts.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quorvane/Zyurven.reg");
}

void LoadSettings(Settings& settings)
{
    settings.skinIndex = 0;
    settings.disguiseIndex = 0;
    settings.disguiseEnabled = false;
    settings.disguiseCaption = kDefaultCaption;

    if (StoreIsValid())
        ReadSettings(settings);
    else
        SaveSettings(settings);
}

void SaveSettings(const Settings& settings)
{
    // The other keys of a file that can be read stay; the file is written
    // whole, so either all five values get in or none.
    SettingsMap map = ReadStore().value_or(SettingsMap());
    map.removeIf([](const auto& it) { return it.key().startsWith(kKeyPrefix); });
    map.insert(kKeyPrefix + kVersion, kFormatVersion);
    map.insert(kKeyPrefix + kSkin, int(settings.skinIndex));
    map.insert(kKeyPrefix + kApplication, int(settings.disguiseIndex));
    map.insert(kKeyPrefix + kSecurity, settings.disguiseEnabled ? 1 : 0);
    map.insert(kKeyPrefix + kCaption, QString::fromLocal8Bit(settings.disguiseCaption));
    const std::optional<QByteArray> text = WriteRegistryExport(map);

    const QString path = SettingsFilePath();
    QDir().mkpath(QFileInfo(path).path());
    // A file that is no regular one (a FIFO, a link to a device) is refused,
    // never replaced.
    const bool written =
        text && ReplaceFile(QFile::encodeName(path).toStdString(),
                            std::span(reinterpret_cast<const uint8_t*>(text->constData()), size_t(text->size())),
                            DeviceTargets::Refuse)
                    .ok();
    if (!written)
        Raise("Failed to set data for", kVersion);
}

bool StoreIsValid()
{
    const std::optional<SettingsMap> map = ReadStore();
    if (!map)
        return false;
    const bool keyExists = std::any_of(map->keyBegin(), map->keyEnd(),
                                       [](const QString& key) { return key.startsWith(kKeyPrefix); });
    if (!keyExists)
        return false;
    if (!FindValue(*map, kVersion) || ReadString(*map, kVersion) != kFormatVersion)
        return false;
    for (const QString& name : {kSkin, kApplication, kSecurity, kCaption}) {
        if (!FindValue(*map, name))
            return false;
    }
    return true;
}

void ReadSettings(Settings& settings)
{
    const SettingsMap map = ReadStore().value_or(SettingsMap());

    settings.skinIndex = ReadInteger(map, kSkin);
    if (settings.skinIndex < 0 || settings.skinIndex >= kSkinCount)
        settings.skinIndex = 0;
    settings.disguiseEnabled = ReadInteger(map, kSecurity) != 0;
    settings.disguiseIndex = ReadInteger(map, kApplication);
    if (settings.disguiseIndex < 0 || settings.disguiseIndex >= kDisguiseCount)
        settings.disguiseIndex = 0;
    settings.disguiseCaption = ReadString(map, kCaption).toLocal8Bit();
}

}  // namespace zyurven
