// Fuzz target: any bytes handed to the saved-game loader. A refused file must
// leave the table exactly as it was; an accepted one must be a table play
// could have left, survive play and save back to the same bytes (present
// flags as 1, reserved bytes as 0).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "PlaySession.h"
#include "core/Rules.h"
#include "core/TableInvariants.h"
#include "persist/SavedGame.h"

using namespace zyurven;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameGame(const Table& a, const Table& b)
{
    return a.piles == b.piles && a.pileCounts == b.pileCounts && a.shoe.slots == b.shoe.slots &&
        a.passesLeft == b.passesLeft && a.dealNumber == b.dealNumber;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream messages;
    tool::PlaySession session(messages);
    session.NewGame(1);
    Table& table = session.tableToArrange();
    const Table before = table;

    try {
        DecodeSavedGame(table, std::span<const uint8_t>(data, size), "fuzz.zvg");
    } catch (const FileError&) {
        Check(SameGame(table, before));
        return 0;
    }
    Check(size >= kSavedGameSize);
    Check(FindTableFault(table) == TableFault::None);

    // Saving gives the input back, but for present flags written as 1 and
    // reserved bytes as 0.
    std::array<uint8_t, kSavedGameSize> saved{};
    EncodeSavedGame(table, saved);
    for (size_t i = 0; i < kSavedGameSize; ++i) {
        const bool inSlots = i < 37440 || (i >= 37472 && i < 38720);
        const size_t inSlot = (i < 37440 ? i : i - 37472) % 12;
        if (inSlots && inSlot == 8)
            Check(saved[i] == (data[i] ? 1 : 0));
        else if (inSlots && inSlot > 8)
            Check(saved[i] == 0);
        else
            Check(saved[i] == data[i]);
    }

    // Every picture the board would ask for exists.
    for (int group = 0; group < kGroupCount; ++group)
        for (int p = 0; p < kPilesPerGroup; ++p) {
            const int32_t image = table.TopImageIndex({group, p});
            Check(image >= 0 && image <= 52);
        }

    // Play on the loaded table: every board move that is allowed, and the stock.
    for (int round = 0; round < 3; ++round) {
        for (int sg = 0; sg < 5; ++sg)
            for (int sp = 0; sp < 5; ++sp)
                for (int tg = 0; tg < 5; ++tg)
                    for (int tp = 0; tp < 5; ++tp) {
                        const PileRef source{sg, sp}, target{tg, tp};
                        if (tool::IsBoardPile(source) && tool::IsBoardPile(target)) {
                            session.ClickPile(source);
                            session.ClickPile(target);
                        }
                    }
        session.ClickStockPlace();
        session.Undo();
        session.ClickStockPlace();
    }
    // Play keeps what play keeps, and no internal error ("... сообщите ...")
    // was ever shown.
    Check(FindTableFault(table) == TableFault::None);
    Check(messages.str().find("сообщите") == std::string::npos);
    return 0;
}
