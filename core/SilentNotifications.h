// The owner of a table that nobody watches: a copy the solver works on, a
// benchmark, a test. It hears the core's messages and says nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Notifications.h"

namespace zyurven {

class SilentNotifications : public CoreNotifications {
public:
    void ShowGameMessage(std::string_view, std::optional<std::string_view>, MessageIcon) override {}
    void SetUndoAvailable(bool) override {}
    void DealChanged() override {}
};

}  // namespace zyurven
