// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <memory>
#include <string>

#include "persist/RegistryFormat.h"
#include "platform/SettingsFolder.h"
#include "resources/CardBacks.h"
#include "resources/DisguiseTable.h"

namespace zyurven {

namespace {

// The key "SOFTWARE\Quorvane\Zyurven" under HKEY_CURRENT_USER, as a group.
const QString kKeyGroup = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven");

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

int32_t ReadInteger(const QSettings& key, const QString& name)
{
    if (!key.contains(name))
        Raise("Failed to get data for", name);
    const std::optional<int32_t> value = RegistryInteger(key.value(name));
    if (!value)
        Raise("Invalid data type for", name);
    return *value;
}

QString ReadString(const QSettings& key, const QString& name)
{
    if (!key.contains(name))
        Raise("Failed to get data for", name);
    const std::optional<QString> value = RegistryString(key.value(name));
    if (!value)
        Raise("Invalid data type for", name);
    return *value;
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
    return ReadRegistryDevice(file, map) && map.contains(kKeyGroup + u'/' + kVersion);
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
    // A file or lock that is no regular one is refused, never replaced.
    if (!MayWrite())
        Raise("Failed to set data for", kVersion);

    std::unique_ptr<QSettings> store = OpenStore();
    const bool readCleanly = store->status() == QSettings::NoError;

    store->remove(kKeyGroup);
    store->beginGroup(kKeyGroup);
    store->setValue(kVersion, kFormatVersion);
    store->setValue(kSkin, int(settings.skinIndex));
    store->setValue(kApplication, int(settings.disguiseIndex));
    store->setValue(kSecurity, settings.disguiseEnabled ? 1 : 0);
    store->setValue(kCaption, QString::fromLocal8Bit(settings.disguiseCaption));
    store->endGroup();
    store->sync();

    // QSettings keeps the first error it met: after an old file it could not
    // read or parse, status() can no longer tell whether the write worked, so
    // look at the file itself. The whole file is written in one go, so a
    // failure means that no value got in; it is reported for the first one.
    const bool written = readCleanly ? store->status() == QSettings::NoError : FileHoldsKey();
    if (!written)
        Raise("Failed to set data for", kVersion);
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
    if (!store->contains(kVersion) || ReadString(*store, kVersion) != kFormatVersion)
        return false;
    for (const QString& name : {kSkin, kApplication, kSecurity, kCaption}) {
        if (!store->contains(name))
            return false;
    }
    return true;
}

void ReadSettings(Settings& settings)
{
    if (!MayRead())
        Raise("Failed to get data for", kSkin);
    std::unique_ptr<QSettings> store = OpenStore();
    store->beginGroup(kKeyGroup);

    settings.skinIndex = ReadInteger(*store, kSkin);
    if (settings.skinIndex < 0 || settings.skinIndex >= kCardBackCount)
        settings.skinIndex = 0;
    settings.disguiseEnabled = ReadInteger(*store, kSecurity) != 0;
    settings.disguiseIndex = ReadInteger(*store, kApplication);
    if (settings.disguiseIndex < 0 || settings.disguiseIndex >= kDisguiseCount)
        settings.disguiseIndex = 0;
    settings.disguiseCaption = ReadString(*store, kCaption).toLocal8Bit();
}

}  // namespace zyurven
