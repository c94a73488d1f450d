// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaySession.h"

#include "persist/SavedGame.h"

namespace zyurven::tool {

// The controller is given this session as its view, so the game's messages come back through
// ShowGameMessage. messages_ is declared before controller_, so it is bound first.
PlaySession::PlaySession(std::ostream& messages) : messages_(messages), controller_(*this) {}

void PlaySession::ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon)
{
    std::string shown;
    // Line feeds are written as the two characters \n so each message stays on one output line.
    for (char c : text)
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    // A box without a caption of its own gets the platform's default one.
    const std::string_view title = caption ? *caption : (icon == MessageIcon::Error ? "Ошибка" : "");
    messages_ << "message: " << title << ": " << shown << '\n';
}

void PlaySession::Load(const std::string& path)
{
    controller_.Load([&path](Table& table) { LoadGame(table, path); });
}

void PlaySession::Save(const std::string& path)
{
    controller_.Save([&path](const Table& table) { SaveGame(table, path); });
}

void PlaySession::Run(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::NewGame:
        NewGame(action.dealNumber);
        break;
    case Action::Kind::Stock:
        ClickStockPlace();
        break;
    case Action::Kind::Move:
        // Nothing was picked: the second click is not made.
        if (ClickPile(action.first) == ClickOutcome::Picked)
            ClickPile(action.second);
        break;
    case Action::Kind::Undo:
        Undo();
        break;
    }
}

// Actions run in order and nothing is checked between them, so a click the game refuses does not
// stop the ones after it.
void PlaySession::Run(const std::vector<Action>& actions)
{
    for (const Action& action : actions)
        Run(action);
}

}  // namespace zyurven::tool
