// A stand-in for the window in play tests: records, in order, everything the
// play controller asks it to show, and runs the blink timer as the window's.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RecordingOwner.h"
#include "core/PlayController.h"
#include "core/PlayView.h"

namespace zyurven::testing {

// "0,3" for inner pile 3, "-" for no pile.
inline std::string PileName(PileRef pile)
{
    return pile.IsNone() ? "-" : std::to_string(pile.group) + "," + std::to_string(pile.index);
}

inline std::string KindName(HighlightKind kind)
{
    switch (kind) {
    case hkSelect:
        return "yellow";
    case hkRefuse:
        return "red";
    case hkErase:
        break;
    }
    return "green";
}

class RecordingView final : public PlayView {
public:
    // Everything shown, in order: "frame 0,3 yellow"; "paint" and "replaced",
    // followed by the picked pile's frame the painter draws ("paint 0,3
    // green"); "timer start", "timer stop"; "message TEXT"; "undo:1"; "deal".
    std::vector<std::string> events;
    std::vector<ShownMessage> messages;
    bool undoAvailable = false;
    bool timerRunning = false;

    // Set once the controller exists: a repaint shows its pick and highlight.
    const PlayController* controller = nullptr;

    void DrawPileFrame(PileRef pile, HighlightKind kind) override
    {
        events.push_back("frame " + PileName(pile) + " " + KindName(kind));
    }
    void Repaint() override { events.push_back("paint" + Painted()); }
    void TableReplaced() override { events.push_back("replaced" + Painted()); }
    void StartBlinkTimer() override
    {
        events.push_back("timer start");
        timerRunning = true;
    }
    void StopBlinkTimer() override
    {
        events.push_back("timer stop");
        timerRunning = false;
    }
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override
    {
        messages.push_back({std::string(text), caption ? std::optional<std::string>(*caption) : std::nullopt, icon});
        events.push_back("message " + std::string(text));
    }
    void SetUndoAvailable(bool available) override
    {
        undoAvailable = available;
        events.push_back(available ? "undo:1" : "undo:0");
    }
    void DealChanged() override { events.push_back("deal"); }

private:
    std::string Painted() const
    {
        if (!controller || controller->play().selection.IsNone())
            return "";
        return " " + PileName(controller->play().selection) + " " + KindName(controller->play().highlightKind);
    }
};

}  // namespace zyurven::testing
