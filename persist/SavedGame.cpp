// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavedGame.h"

#include <array>
#include <cstring>

#include "core/TableInvariants.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

namespace zyurven {

namespace {

// Each slot record is 12 bytes: suit as int32 at 0, rank as int32 at 4, the present flag at 8 and
// three reserved bytes; the file holds every pile group by group, then eight counts, the shoe,
// passes left and the deal number, and the static_assert fails the build if these offsets stop
// adding up to kSavedGameSize.
constexpr std::size_t kSlotBytes = 12;
constexpr std::size_t kPileBytes = kSlotBytes * kSlotCount;               // 1248
constexpr std::size_t kGroupBytes = kPileBytes * kPilesPerGroup;          // 6240
constexpr std::size_t kCountsOffset = kGroupBytes * kGroupCount;          // 37440
constexpr std::size_t kShoeOffset = kCountsOffset + 8 * sizeof(int32_t);  // 37472
constexpr std::size_t kPassesOffset = kShoeOffset + kPileBytes;           // 38720
constexpr std::size_t kDealOffset = kPassesOffset + 4;                    // 38724
static_assert(kDealOffset + 4 == kSavedGameSize);

// Little-endian, low byte first: 0x01020304 becomes 04 03 02 01, and -1 becomes FF FF FF FF.
void PutInt(uint8_t* at, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(u);
    at[1] = static_cast<uint8_t>(u >> 8);
    at[2] = static_cast<uint8_t>(u >> 16);
    at[3] = static_cast<uint8_t>(u >> 24);
}

// The bytes are joined as unsigned so no shift touches a sign bit; the cast back turns FF FF FF FF
// into -1 again.
int32_t GetInt(const uint8_t* at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

void PutSlots(uint8_t* at, const CardSlots& slots)
{
    for (const Card& card : slots) {
        PutInt(at, card.suit);
        PutInt(at + 4, card.rank);
        at[8] = card.present ? 1 : 0;
        // The three reserved bytes are always written as 0.
        at[9] = at[10] = at[11] = 0;
        at += kSlotBytes;
    }
}

// Any non-zero flag is present; the reserved bytes are not taken over.
void GetSlots(const uint8_t* at, CardSlots& slots)
{
    for (Card& card : slots) {
        card.suit = GetInt(at);
        card.rank = GetInt(at + 4);
        card.present = at[8] ? 1 : 0;
        at += kSlotBytes;
    }
}

// Only the first "%s" is replaced, so "Cannot open file \"%s\"." with ENOENT gives the quoted path
// followed by the system's text, such as "No such file or directory".
std::string Describe(const char* format, const std::string& path, int error)
{
    // format holds one %s for the path; the system's text follows it.
    std::string text = format;
    text.replace(text.find("%s"), 2, path);
    return text + " " + std::strerror(error);
}

}  // namespace

// The order of writes here must match the order of reads in DecodeSavedGame, since both walk the
// same fixed offsets.
void EncodeSavedGame(const Table& table, std::span<uint8_t, kSavedGameSize> out)
{
    uint8_t* at = out.data();
    for (const auto& group : table.piles)
        for (const Pile& pile : group) {
            PutSlots(at, pile.slots);
            at += kPileBytes;
        }
    for (std::size_t i = 0; i < 8; ++i)
        PutInt(out.data() + kCountsOffset + 4 * i, table.pileCounts[i]);
    PutSlots(out.data() + kShoeOffset, table.shoe.slots);
    PutInt(out.data() + kPassesOffset, table.passesLeft);
    PutInt(out.data() + kDealOffset, table.dealNumber);
}

void DecodeSavedGame(Table& table, std::span<const uint8_t> bytes, const std::string& name)
{
    // A short input is refused before anything is read; extra bytes past kSavedGameSize are never
    // looked at.
    if (bytes.size() < kSavedGameSize)
        throw FileError("Stream read error");

    // Everything is read and checked before the table changes.
    struct Image {
        PileGrid piles;
        PileCounts pileCounts;
        CardSlots shoe;
        int32_t passesLeft;
        int32_t dealNumber;
    };
    // Image is a local on the stack, and this bounds it below 64 KiB.
    static_assert(sizeof(Image) < std::size_t{64} * 1024);
    Image image{};
    const uint8_t* at = bytes.data();
    for (auto& group : image.piles)
        for (Pile& pile : group) {
            GetSlots(at, pile.slots);
            at += kPileBytes;
        }
    for (std::size_t i = 0; i < 8; ++i)
        image.pileCounts[i] = GetInt(bytes.data() + kCountsOffset + 4 * i);
    GetSlots(bytes.data() + kShoeOffset, image.shoe);
    image.passesLeft = GetInt(bytes.data() + kPassesOffset);
    image.dealNumber = GetInt(bytes.data() + kDealOffset);

    // Only a table that play could have left is taken.
    if (FindTableFault(image.piles, image.pileCounts, image.shoe, image.passesLeft, image.dealNumber) !=
        TableFault::None)
        throw FileError("Файл \"" + name +
                        "\" не является сохранённой игрой пасьянса или повреждён: в нём недопустимые значения. "
                        "Игра не загружена");

    // Reached only when FindTableFault found nothing, so a refused file leaves every field of the
    // table as it was.
    table.piles = image.piles;
    table.pileCounts = image.pileCounts;
    table.shoe.slots = image.shoe;
    table.passesLeft = image.passesLeft;
    table.dealNumber = image.dealNumber;
}

void SaveGame(const Table& table, const std::string& path)
{
    std::array<uint8_t, kSavedGameSize> bytes{};
    EncodeSavedGame(table, bytes);

    // Only a failure to create carries an errno worth showing; a failed write gets the fixed
    // stream text.
    const ReplaceResult result = ReplaceFile(path, bytes);
    if (result.failure == ReplaceResult::Failure::Create)
        throw FileError(Describe("Cannot create file \"%s\".", path, result.error));
    if (result.failure == ReplaceResult::Failure::Write)
        throw FileError("Stream write error");
}

void LoadGame(Table& table, const std::string& path)
{
    RegularFile file(path.c_str());
    if (!file.IsOpen())
        throw FileError(Describe("Cannot open file \"%s\".", path, file.error()));

    std::array<uint8_t, kSavedGameSize> bytes{};
    // At most kSavedGameSize bytes are read; a file shorter than that yields a shorter span, which
    // DecodeSavedGame refuses as a stream read error.
    const int64_t got = file.ReadUpTo(bytes);
    // A read error counts as the end of the file.
    DecodeSavedGame(table, std::span<const uint8_t>(bytes.data(), got < 0 ? 0 : static_cast<std::size_t>(got)), path);
}

}  // namespace zyurven
