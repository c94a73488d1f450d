// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persist/RegistryFormat.h"
#include "persist/SettingsTable.h"
#include "platform/PrivateFolder.h"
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

// The settings file's typed values are read and written by QSettings, in our
// registered format (RegistryFormat.h), but QSettings never meets the
// player's file itself. On that file it would look at it and then open it by
// its name, so that a FIFO put in its place meanwhile held start-up for ever;
// and to write it, it would take a lock beside it ("Zyurven.reg.lock"),
// retrying without end to remove one that a run which died left in a folder
// the player may not write. Neither can be closed from outside: QSettings
// takes only a file name, never an open file; and a copy beside the player's
// file would meet the same swaps and the same locks.
//
// So QSettings works on a copy. The store reads the player's file itself,
// opened only once it has been found to be a regular file, and then that
// very file (RegularFile), at most one byte past the largest settings file;
// it writes those bytes as a new file into a private folder (PrivateFolder:
// made afresh for the one operation, mode 0700, in $XDG_RUNTIME_DIR or the
// temporary folder), and QSettings reads the copy. A save lets QSettings
// write and sync the copy, taking its lock ("Zyurven-N.reg.lock") in that
// folder, which no one else can enter and which is new: no lock of another
// run, running, stopped or killed, is ever there, so QSettings never waits
// for one (its QLockFile waits up to half a minute for the lock of a live
// process, and without end for one it cannot remove). The copy's bytes then
// replace the player's file whole (ReplaceFile, regular files only, never in
// place), with no lock in the player's folder: two runs share the file, and
// the last save wins. The folder goes, with everything in it, when the
// operation ends; one that a run killed meanwhile left is removed by a later
// one.
//
// A folder per operation rather than one per run: nothing outlives a call,
// not even when start-up ends in the error box; and each copy has a name
// never used before in the run, which matters because QSettings keeps every
// file it read and reads one again only when its size or time has changed.
// A copy of a changed file of the same size, written within the same tick
// of the file system's clock as the last one, would show neither.
struct StoreFile {
    bool missing = false;   // no file yet
    bool readable = false;  // a regular file, read into `text`
    QByteArray text;        // at most one byte more than a settings file can hold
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
    // One byte more than a settings file can hold: the format's reader
    // refuses a larger one as none.
    QByteArray& text = store.text;
    text.resize(qsizetype(std::min<int64_t>(file.size(), kRegistryTextMaxSize) + 1));
    const int64_t got = file.ReadUpTo(std::span(reinterpret_cast<uint8_t*>(text.data()), size_t(text.size())));
    store.readable = got >= 0;
    text.truncate(std::max<qsizetype>(qsizetype(got), 0));
    return store;
}

std::span<const uint8_t> Bytes(const QByteArray& text)
{
    return {reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size())};
}

// QSettings on a private copy of the settings file (see above).
class StagedStore {
public:
    // A copy of the file's text; of no file when it is missing or could not
    // be read.
    explicit StagedStore(const StoreFile& file) : folder_("zyurven-settings", Parents())
    {
        Open(file.readable ? &file.text : nullptr);
    }

    // QSettings on the copy; null when no copy could be made.
    QSettings* settings() const { return settings_.get(); }

    // Starts over on a copy of no file at all.
    void OpenEmpty() { Open(nullptr); }

    // The copy's text as QSettings last wrote it.
    std::optional<QByteArray> Text() const
    {
        RegularFile file(QFile::encodeName(path_).constData());
        if (!file.IsOpen())
            return std::nullopt;
        QByteArray text(qsizetype(file.size()), Qt::Uninitialized);
        const int64_t got = file.ReadUpTo(std::span(reinterpret_cast<uint8_t*>(text.data()), size_t(text.size())));
        if (got != text.size())
            return std::nullopt;
        return text;
    }

private:
    // Where private folders go, less those whose names Qt cannot give back
    // byte for byte (not UTF-8): QSettings would look for the copy elsewhere.
    static std::vector<std::string> Parents()
    {
        std::vector<std::string> parents = PrivateFolderParents();
        std::erase_if(parents, [](const std::string& parent) {
            return QFile::encodeName(QFile::decodeName(parent.c_str())).toStdString() != parent;
        });
        return parents;
    }

    void Open(const QByteArray* text)
    {
        settings_.reset();
        if (!folder_.made())
            return;
        static unsigned long copies = 0;  // of this run, each under a name of its own
        const std::string name = "Zyurven-" + std::to_string(++copies) + ".reg";
        if (text != nullptr && !folder_.WriteNewFile(name, Bytes(*text)))
            return;
        path_ = QFile::decodeName((folder_.path() + "/" + name).c_str());
        settings_ = std::make_unique<QSettings>(path_, RegistryFormat());
        settings_->setAtomicSyncRequired(true);
    }

    PrivateFolder folder_;  // outlives the QSettings below
    QString path_;
    std::unique_ptr<QSettings> settings_;
};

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
    const StoreFile file = ReadStoreFile();
    if (!file.missing && !file.readable)
        Raise("Failed to set data for", first);

    StagedStore staged(file);
    // A file that QSettings cannot parse (or that is larger than any settings
    // file could be) keeps nothing: the key goes into a copy of no file.
    // QSettings would otherwise keep the read's error, and status() could no
    // longer tell whether the write went well.
    if (staged.settings() != nullptr && staged.settings()->status() != QSettings::NoError)
        staged.OpenEmpty();
    QSettings* store = staged.settings();
    if (store == nullptr)
        Raise("Failed to set data for", first);

    // The key goes with everything under it (and a value of its name in the
    // parent key); other keys stay.
    store->remove(kKeyGroup);
    store->beginGroup(kKeyGroup);
    for (const SettingsValue& value : kSettingsValues)
        store->setValue(Name(value), StoredForm(value, settings));
    store->endGroup();
    store->sync();
    if (store->status() != QSettings::NoError)
        Raise("Failed to set data for", first);

    // The whole file is written beside the old one and renamed over it, so a
    // failure means that no value got in.
    const std::optional<QByteArray> text = staged.Text();
    const QString path = SettingsFilePath();
    if (!text || !QDir().mkpath(QFileInfo(path).path()) ||
        !ReplaceFile(QFile::encodeName(path).toStdString(), Bytes(*text), ReplaceTarget::RegularOnly).ok())
        Raise("Failed to set data for", first);
}

bool StoreIsValid()
{
    // Something in the file's place that is no regular file, or a file that
    // cannot be read or parsed (or is larger than any settings file could
    // be), is a key that cannot be opened.
    const StoreFile file = ReadStoreFile();
    if (!file.readable)
        return false;
    const StagedStore staged(file);
    QSettings* store = staged.settings();
    if (store == nullptr || store->status() != QSettings::NoError)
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
    // A file that cannot be read (or copied) holds no values: the first read
    // fails.
    const StagedStore staged(ReadStoreFile());
    QSettings* store = staged.settings();
    if (store == nullptr)
        Raise("Failed to get data for", *kReadOrder[0]);
    store->beginGroup(kKeyGroup);
    for (const SettingsValue* value : kReadOrder)
        ReadField(*store, *value, settings);
}

}  // namespace zyurven
