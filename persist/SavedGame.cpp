// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavedGame.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyurven {

namespace {

constexpr std::size_t kSlotBytes = 12;
constexpr std::size_t kPileBytes = kSlotBytes * kSlotCount;              // 1248
constexpr std::size_t kGroupBytes = kPileBytes * kPilesPerGroup;         // 6240
constexpr std::size_t kCountsOffset = kGroupBytes * kGroupCount;         // 37440
constexpr std::size_t kShoeOffset = kCountsOffset + 8 * 4;               // 37472
constexpr std::size_t kPassesOffset = kShoeOffset + kPileBytes;          // 38720
constexpr std::size_t kDealOffset = kPassesOffset + 4;                   // 38724
static_assert(kDealOffset + 4 == kSavedGameSize);

void PutInt(uint8_t* at, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(u);
    at[1] = static_cast<uint8_t>(u >> 8);
    at[2] = static_cast<uint8_t>(u >> 16);
    at[3] = static_cast<uint8_t>(u >> 24);
}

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
        std::memcpy(at + 9, card.reserved, 3);
        at += kSlotBytes;
    }
}

// Reads slots; answers false when a present slot holds a card no deck has.
bool GetSlots(const uint8_t* at, CardSlots& slots)
{
    bool valid = true;
    for (Card& card : slots) {
        card.suit = GetInt(at);
        card.rank = GetInt(at + 4);
        card.present = at[8] ? 1 : 0;
        std::memcpy(card.reserved, at + 9, 3);
        if (card.present && (card.suit < 0 || card.suit >= kSuitCount || card.rank < 0 || card.rank >= kRankCount))
            valid = false;
        at += kSlotBytes;
    }
    return valid;
}

std::string Describe(const char* format, const std::string& path, int error)
{
    // format holds one %s for the path; the system's text follows it.
    std::string text = format;
    text.replace(text.find("%s"), 2, path);
    return text + " " + std::strerror(error);
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error)
{
    throw FileError(Describe("Cannot create file \"%s\".", path, error));
}

[[noreturn]] void ThrowWriteError()
{
    throw FileError("Stream write error");
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Closes a descriptor when the scope ends, unless released.
struct FdGuard {
    int fd;
    ~FdGuard()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int Release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Devices and pipes are written straight through: there is nothing to replace.
void WriteInPlace(const std::string& path, const uint8_t* data, std::size_t size)
{
    FdGuard file{::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
    if (file.fd < 0)
        ThrowCannotCreate(path, errno);
    if (!WriteAll(file.fd, data, size))
        ThrowWriteError();
    if (::close(file.Release()) != 0)
        ThrowWriteError();
}

// A regular file is written beside its target under a temporary name and
// renamed over it only once every byte is on disk.
void WriteReplacing(const std::string& path, const uint8_t* data, std::size_t size)
{
    std::string target = path;
    struct stat info {};
    mode_t mode;
    if (::stat(path.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
        // Replace the file a link points to, not the link.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const std::size_t slash = target.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                       ".zyurven-save-XXXXXX";
    FdGuard file{::mkstemp(temp.data())};
    if (file.fd < 0)
        ThrowCannotCreate(path, errno);

    const bool written = WriteAll(file.fd, data, size) && ::fchmod(file.fd, mode) == 0 &&
                         ::fsync(file.fd) == 0 && ::close(file.Release()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        ThrowWriteError();
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ThrowCannotCreate(path, error);
    }
}

}  // namespace

void EncodeSavedGame(const Table& table, std::span<uint8_t, kSavedGameSize> out)
{
    uint8_t* at = out.data();
    for (const auto& group : table.piles)
        for (const Pile& pile : group) {
            PutSlots(at, pile.slots);
            at += kPileBytes;
        }
    for (int i = 0; i < 8; ++i)
        PutInt(out.data() + kCountsOffset + 4 * i, table.pileCounts[i]);
    PutSlots(out.data() + kShoeOffset, table.shoe.slots);
    PutInt(out.data() + kPassesOffset, table.passesLeft);
    PutInt(out.data() + kDealOffset, table.dealNumber);
}

void DecodeSavedGame(Table& table, std::span<const uint8_t> bytes, const std::string& name)
{
    if (bytes.size() < kSavedGameSize)
        throw FileError("Stream read error");

    // Everything is read and checked before the table changes.
    struct Image {
        PileGrid piles;
        std::array<int32_t, 8> pileCounts;
        CardSlots shoe;
        int32_t passesLeft;
        int32_t dealNumber;
    };
    static_assert(sizeof(Image) < 64 * 1024);
    Image image;
    bool valid = true;
    const uint8_t* at = bytes.data();
    for (auto& group : image.piles)
        for (Pile& pile : group) {
            valid = GetSlots(at, pile.slots) && valid;
            at += kPileBytes;
        }
    for (int i = 0; i < 8; ++i)
        image.pileCounts[i] = GetInt(bytes.data() + kCountsOffset + 4 * i);
    valid = GetSlots(bytes.data() + kShoeOffset, image.shoe) && valid;
    image.passesLeft = GetInt(bytes.data() + kPassesOffset);
    image.dealNumber = GetInt(bytes.data() + kDealOffset);
    // More passes than reserve piles is something play never produces.
    if (image.passesLeft > 5)
        valid = false;

    if (!valid)
        throw FileError("Файл \"" + name +
                        "\" не является сохранённой игрой пасьянса или повреждён: в нём недопустимые значения. "
                        "Игра не загружена");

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

    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        WriteInPlace(path, bytes.data(), bytes.size());
    else
        WriteReplacing(path, bytes.data(), bytes.size());
}

void LoadGame(Table& table, const std::string& path)
{
    FdGuard file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw FileError(Describe("Cannot open file \"%s\".", path, errno));

    std::array<uint8_t, kSavedGameSize> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    DecodeSavedGame(table, std::span<const uint8_t>(bytes.data(), got), path);
}

}  // namespace zyurven
