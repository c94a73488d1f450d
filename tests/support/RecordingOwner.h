// A stand-in for the window in engine tests: records what the core reports.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Notifications.h"
#include "core/Stock.h"
#include "core/Table.h"

namespace zyurven::testing {

struct ShownMessage {
    std::string text;
    std::optional<std::string> caption;
    MessageIcon icon;
};

class RecordingOwner : public CoreNotifications, public StockClickView {
public:
    std::vector<ShownMessage> messages;
    std::optional<bool> undoAvailable;
    int dealChanges = 0;
    // Everything reported, in order: "message", "undo:1", "deal", "drop", "paint".
    std::vector<std::string> events;

    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override
    {
        messages.push_back({std::string(text), caption ? std::optional<std::string>(*caption) : std::nullopt, icon});
        events.push_back("message");
    }
    void SetUndoAvailable(bool available) override
    {
        undoAvailable = available;
        events.push_back(available ? "undo:1" : "undo:0");
    }
    void DealChanged() override
    {
        ++dealChanges;
        events.push_back("deal");
    }
    void DropPick() override { events.push_back("drop"); }
    void Repaint() override { events.push_back("paint"); }
};

// Lays a card on a pile, as play would.
inline void Put(Table& table, PileRef pile, int suit, int rank)
{
    table.PushCard(pile, Card{suit, rank, 1, {0, 0, 0}});
}

// Removes every card from every pile and from the shoe.
inline void ClearTable(Table& table)
{
    for (auto& group : table.piles)
        for (Pile& pile : group)
            for (Card& slot : pile.slots)
                slot.present = 0;
    for (Card& slot : table.shoe.slots)
        slot.present = 0;
}

}  // namespace zyurven::testing
