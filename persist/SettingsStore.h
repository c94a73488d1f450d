// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings store: the player's Settings kept between runs in the registry
// key HKEY_CURRENT_USER\SOFTWARE\Quorvane\Zyurven, with the values of the
// settings values' table (persist/SettingsTable.h): the format version (a key
// with any other is replaced) and one value for each field of Settings.
//
// There is no registry here: the key lives in a per-user file in the text form
// of a registry export (see RegistryFormat.h), where QSettings would keep one for
// organisation "Quorvane" and application "Zyurven":
// $XDG_CONFIG_HOME/Quorvane/Zyurven.reg (~/.config/... without the variable).
//
// Every operation reads the file afresh, works and lets it go; nothing is
// kept between calls. QSettings reads and writes the values, on a copy of the
// file in a private folder of the operation's own (see SettingsStore.cpp).
// Two runs share the file without any lock, and the last save wins. A save
// deletes the key with everything under it and writes the five values anew;
// other keys in the file stay. The file is replaced in one step (written
// beside it, then renamed), so a failed save leaves the old file as it was;
// the store never writes it in place, not even in a folder where no new file
// can be made.
//
// Only a regular file (or a link to one) is read or replaced: a FIFO, a
// device or a folder in the file's place counts as a key that cannot be
// opened, and a save refuses it, as it refuses a file it cannot read. The
// file is opened only once it has been found to be a regular file, and what
// is read is that file, even if something else takes its name meanwhile. A
// file larger than any settings file could be (kRegistryTextMaxSize) counts
// as invalid without being read. A lock file beside the store
// ("Zyurven.reg.lock", which QSettings would take) is not looked at.
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

#include "persist/Settings.h"

namespace zyurven {

// A failure of the registry layer. what() is the text the player sees
// (UTF-8), one of
//   "Invalid data type for 'skin'"     a value of the wrong type
//   "Failed to get data for 'skin'"    a value that cannot be read
//   "Failed to set data for 'version'" the key cannot be written
// with the value's name between the quotes.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file that holds the key.
QString SettingsFilePath();

// Start-up: sets the defaults in `settings` (in the table's order), then takes
// the stored values if StoreIsValid(), else rewrites the store with those
// defaults (SaveSettings).
// Throws RegistryError when a present value has the wrong type (the file is
// not touched then) or the store cannot be rewritten.
void LoadSettings(Settings& settings);

// The settings dialog's OK (and LoadSettings on a store that is not valid):
// writes `settings` as a fresh key, the values in the table's order. Throws
// RegistryError "Failed to set data for 'version'" when the file cannot be
// written; the old file then stays as it was.
void SaveSettings(const Settings& settings);

// The validity test: the file can be read and parsed, the key exists, its
// version is the string "1.0", and the values of the fields are present (of
// any type), looked for in the table's order. Throws RegistryError when
// version is present but not a string.
bool StoreIsValid();

// Reads the values of a valid store into `settings` in the table's read
// order, each field right after its own read. Throws RegistryError on a missing value or one of the wrong type;
// fields read before stay assigned.
//
// A stored skin index past the card-back list or disguise index past the
// disguise table (only a hand-edited file holds one) is replaced by its
// default 0 in `settings`, so that no one reads outside either list. The file
// keeps the stored number until the next save.
void ReadSettings(Settings& settings);

}  // namespace zyurven
