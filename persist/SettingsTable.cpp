// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/SettingsTable.h"

namespace zyurven {

// Defaults are written in table order through each row's member pointer. The format version row
// has no field, so the text branch's null check skips it.
void SetDefaults(Settings& settings)
{
    for (const SettingsValue& value : kSettingsValues) {
        switch (value.type) {
        case ValueType::Number:
            settings.*value.field.number = value.defaultValue.number;
            break;
        case ValueType::Flag:
            // Flag defaults are kept as numbers: any non-zero one sets the flag.
            settings.*value.field.flag = value.defaultValue.number != 0;
            break;
        case ValueType::Text:
            if (value.field.text)
                settings.*value.field.text = value.defaultValue.text;
            break;
        }
    }
}

Settings::Settings()
{
    SetDefaults(*this);
}

}  // namespace zyurven
