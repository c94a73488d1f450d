// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text of a Windows registry export ("Windows Registry Editor Version
// 5.00"), read into and written from a QSettings key map, and registered as a
// QSettings format. It lets a per-user file stand in for the registry with the
// value types kept apart: a 32-bit integer stays an integer, a string a string.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\SOFTWARE\Quorvane\Zyurven]
//   "caption"="Калькулятор"
//   "skin"=dword:00000000
//
// A key path becomes a QSettings group ('\' turns into '/'), a value its
// entry: the value above is "HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven/skin".
//
// Values, both ways:
//   "name"="text"      QString (only \\ and \" are escaped, as regedit does)
//   "name"=dword:hhhh  int (the 32 bits; writing also takes uint)
//   "name"=hex(n):..   RawRegistryValue{n, bytes}; "hex:" is type 3. These are
//                      kept as they are so that other kinds of values survive.
// A QString holding a line break or a NUL cannot stand between quotes; it is
// written as hex(1) (UTF-16LE with its terminating NUL) and so reads back as a
// RawRegistryValue; RegistryString() gives the same text for both.
//
// Text files are UTF-8 (a leading BOM is skipped), or UTF-16 with its
// byte-order mark, as the registry editor itself exports them; lines end in
// LF or CRLF. A text larger than kRegistryTextMaxSize is refused unread.
// Blank lines and lines starting with ';' are ignored, blanks around '=' and at
// line ends allowed, and a hex list may go on over lines ending in '\'. The
// parser refuses everything else rather than guess: key deletions ("[-...]",
// "=-"), default values ("@="), value names with '/' (the QSettings key
// separator), roots other than the five HKEY_ names, and text that is not UTF-8.
// A registry's value and key names are case-insensitive; here they are not.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class QIODevice;

namespace zyurven {

inline constexpr char kRegistryExportHeader[] = "Windows Registry Editor Version 5.00";

// No settings file comes near this size (1 MiB); a larger text is not one.
inline constexpr qsizetype kRegistryTextMaxSize = qsizetype{1024} * 1024;

// A registry value of a kind the QSettings map does not model itself
// (REG_BINARY 3, REG_EXPAND_SZ 2, REG_MULTI_SZ 7, REG_QWORD 11, ...).
struct RawRegistryValue {
    uint32_t type = 0;
    QByteArray data;

    friend bool operator==(const RawRegistryValue&, const RawRegistryValue&) = default;
};

// Parses export text into `map` (merged into what it holds; a value given
// twice keeps its last data). On malformed text returns false, leaves `map`
// as it was and, when `error` is given, says which line and why.
bool ParseRegistryExport(QByteArrayView text, QSettings::SettingsMap& map, QString* error = nullptr);

// The export text of `map`: keys sorted by path, values by name. Returns
// nothing when a key lies outside any registry key (no '/' or an unknown root)
// or a value has a type not listed above.
std::optional<QByteArray> WriteRegistryExport(const QSettings::SettingsMap& map);

// The two functions QSettings calls for the format. Reading refuses a device
// of more than kRegistryTextMaxSize bytes without reading it.
bool ReadRegistryDevice(QIODevice& device, QSettings::SettingsMap& map);
bool WriteRegistryDevice(QIODevice& device, const QSettings::SettingsMap& map);

// The format, registered with QSettings on first use; files end in ".reg".
QSettings::Format RegistryFormat();

// A value as the registry layer reads it. An integer is a dword (int, uint)
// or four bytes of hex(4); anything else is not one.
std::optional<int32_t> RegistryInteger(const QVariant& value);
// A string is a QString or the UTF-16LE data of hex(1) or hex(2) (REG_SZ,
// REG_EXPAND_SZ, unexpanded); the text ends at its first NUL, and a value
// without data is empty text.
std::optional<QString> RegistryString(const QVariant& value);

}  // namespace zyurven

Q_DECLARE_METATYPE(zyurven::RawRegistryValue)
