// How the game core talks to whoever shows the game.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace zyurven {

enum class MessageIcon { None, Information, Error };

// Implemented by the window (and by the command-line tool): the core never
// draws or asks anything itself.
class CoreNotifications {
public:
    // A modal message with an OK button; returns when the player closed it.
    // Without a caption the platform's default caption is used.
    virtual void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) = 0;
    // Enables or disables the undo command.
    virtual void SetUndoAvailable(bool available) = 0;
    // A new deal number is in force (after a deal and after a load).
    virtual void DealChanged() = 0;

protected:
    ~CoreNotifications() = default;
};

}  // namespace zyurven
