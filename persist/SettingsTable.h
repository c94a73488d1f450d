// The settings values: the values of the settings store's key, each with its
// name, type, default and range and the field of Settings it keeps. The table
// gives Settings its defaults and the store its validity test, its reads and
// its writes.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "persist/Settings.h"
#include "resources/CardBacks.h"
#include "resources/DisguiseTable.h"

namespace zyurven {

// How a value is kept in the key.
enum class ValueType {
    Text,    // a string; a field's 8-bit text is converted to and from it
    Number,  // a 32-bit integer (dword)
    Flag,    // a 32-bit integer written 1 or 0; any other non-zero one reads as set
};

// The field of Settings a value keeps: one of its type, or none.
struct SettingsField {
    int32_t Settings::*number = nullptr;
    bool Settings::*flag = nullptr;
    QByteArray Settings::*text = nullptr;
};
constexpr SettingsField Field(int32_t Settings::*number)
{
    return {.number = number};
}
constexpr SettingsField Field(bool Settings::*flag)
{
    return {.flag = flag};
}
constexpr SettingsField Field(QByteArray Settings::*text)
{
    return {.text = text};
}
// The format version is kept by no field: it is written as its default
// stands, and a key holding any other text there is not valid.
inline constexpr SettingsField kNoField{};

// What Settings start with and a store that is not valid is rebuilt with.
struct SettingsDefault {
    int32_t number = 0;     // Number; Flag: 1 set, 0 not
    const char* text = "";  // Text, UTF-8
};
constexpr SettingsDefault Default(int32_t number)
{
    return {.number = number};
}
constexpr SettingsDefault Default(const char* text)
{
    return {.text = text};
}

struct SettingsValue {
    const char* name;  // the value's name in the key
    ValueType type;
    SettingsField field;
    SettingsDefault defaultValue;
    // Number: a row of a list, valid from 0 to rows - 1; a stored number
    // outside them loads as the default. 0: any number.
    int32_t rows;
    // Its place in the order ReadSettings reads the fields, from 1; 0 for
    // the format version, which only the validity test reads.
    int readStep;
};

// In the order the defaults are set, the validity test looks for the values
// and a save writes them.
// clang-format off
inline constexpr SettingsValue kSettingsValues[] = {
    // name         type               field                              default                 rows            read
    {"version",     ValueType::Text,   kNoField,                          Default("1.0"),         0,              0},
    {"skin",        ValueType::Number, Field(&Settings::skinIndex),       Default(0),             kCardBackCount, 1},
    {"application", ValueType::Number, Field(&Settings::disguiseIndex),   Default(0),             kDisguiseCount, 3},
    {"security",    ValueType::Flag,   Field(&Settings::disguiseEnabled), Default(false),         0,              2},
    {"caption",     ValueType::Text,   Field(&Settings::disguiseCaption), Default("Калькулятор"), 0,              4},
};
// clang-format on

// The format version: the one value no field keeps.
constexpr bool IsFormatVersion(const SettingsValue& value)
{
    return value.type == ValueType::Text && !value.field.text;
}

// The values that fields keep, in the order ReadSettings reads them.
inline constexpr auto kReadOrder = [] {
    constexpr std::size_t kFields = std::size(kSettingsValues) - 1;  // all but the format version
    std::array<const SettingsValue*, kFields> order{};
    for (const SettingsValue& value : kSettingsValues) {
        if (value.readStep > 0)
            order.at(static_cast<std::size_t>(value.readStep - 1)) = &value;
    }
    return order;
}();

// Each row keeps the field of its type; the format version comes first (the
// validity test reads it before it looks for the others), and every field is
// read exactly once.
constexpr bool WellFormed()
{
    for (const SettingsValue& value : kSettingsValues) {
        const SettingsField& field = value.field;
        const bool own = value.type == ValueType::Number ? field.number && !field.flag && !field.text
            : value.type == ValueType::Flag              ? field.flag && !field.number && !field.text
                                                         : !field.number && !field.flag;
        const bool read = IsFormatVersion(value) ? value.readStep == 0 : value.readStep > 0;
        if (!own || !read)
            return false;
    }
    for (const SettingsValue* value : kReadOrder) {
        if (!value)
            return false;
    }
    return IsFormatVersion(kSettingsValues[0]);
}
static_assert(WellFormed());

// Sets each field of `settings` to its default, in the table's order.
void SetDefaults(Settings& settings);

}  // namespace zyurven
