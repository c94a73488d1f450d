// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaySession.h"

#include "core/Rules.h"
#include "persist/SavedGame.h"

namespace zyurven::tool {

PlaySession::PlaySession(std::ostream& messages) : messages_(messages), table_(*this) {}

void PlaySession::ShowGameMessage(std::string_view text, std::optional<std::string_view> caption,
                                  MessageIcon icon)
{
    std::string shown;
    for (char c : text)
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    // A box without a caption of its own gets the platform's default one.
    const std::string_view title = caption ? *caption : (icon == MessageIcon::Error ? "Ошибка" : "");
    messages_ << "message: " << title << ": " << shown << '\n';
}

void PlaySession::NewGame(int32_t dealNumber)
{
    table_.NewGame(dealNumber);
    selection_ = PileRef::None();
}

void PlaySession::Undo()
{
    if (!undoAvailable_)
        return;
    table_.RestoreSnapshot();
    selection_ = PileRef::None();
    SetUndoAvailable(false);
}

void PlaySession::Load(const std::string& path)
{
    LoadGame(table_, path);
    DealChanged();
    table_.gameModified = false;
    SetUndoAvailable(false);
    selection_ = PileRef::None();
}

void PlaySession::Save(const std::string& path)
{
    SaveGame(table_, path);
    table_.gameModified = false;
}

void PlaySession::WinCheck()
{
    if (CheckWin(table_))
        selection_ = PileRef::None();
}

void PlaySession::ClickStockPlace()
{
    WinCheck();
    ClickStock(table_, *this);
}

void PlaySession::ClickPile(PileRef pile)
{
    WinCheck();
    if (selection_.IsNone()) {
        if (CanPick(table_, pile))
            selection_ = pile;
        return;
    }
    if (pile != selection_ && CanMove(table_, selection_, pile))
        ApplyMove(table_, selection_, pile);
    selection_ = PileRef::None();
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
        ClickPile(action.first);
        // Nothing was picked: the second click is not made.
        if (!selection_.IsNone())
            ClickPile(action.second);
        break;
    case Action::Kind::Undo:
        Undo();
        break;
    }
}

void PlaySession::Run(const std::vector<Action>& actions)
{
    for (const Action& action : actions)
        Run(action);
}

}  // namespace zyurven::tool
