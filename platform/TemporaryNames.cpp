// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryNames.h"

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LocatedFile.h"

namespace zyurven {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr std::size_t kTagSize = 9;  // "~" and eight hex digits
constexpr long kUsualNameMax = 255;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// FNV-1a, 32 bits: enough to keep apart the long names of one folder.
uint32_t NameHash(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The first bytes of `name`, at most `size`, ending before a character's
// continuation bytes.
std::string WholeCharacters(const std::string& name, std::size_t size)
{
    while (size > 0 && size < name.size() && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

}  // namespace

TemporaryNames::TemporaryNames(const std::string& folder, const std::string& name) : folder_(folder)
{
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = kUsualNameMax;
    const auto longest = static_cast<std::size_t>(nameMax);
    const std::size_t fixed = 1 + 1 + kRandomLetters;  // ".", "-" and the letters
    if (name.size() + fixed <= longest) {
        prefix_ = "." + name + "-";
    } else if (kTagSize + fixed < longest) {
        char tag[kTagSize + 1];
        std::snprintf(tag, sizeof tag, "~%08x", static_cast<unsigned>(NameHash(name)));
        prefix_ = "." + WholeCharacters(name, longest - fixed - kTagSize) + tag + "-";
    } else {
        // A file system of very short names: the name cannot be told.
        prefix_ = ".";
        identifies_ = false;
    }
}

std::string TemporaryNames::Next() const
{
    static std::mt19937 random{std::random_device{}()};
    std::string path = folder_ + "/" + prefix_;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        path += kLetters[random() % (sizeof kLetters - 1)];
    return path;
}

void TemporaryNames::ClearLeftovers() const
{
    if (!identifies_)
        return;
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() != prefix_.size() + kRandomLetters || entryName.compare(0, prefix_.size(), prefix_) != 0)
            continue;
        bool pattern = true;
        for (std::size_t i = prefix_.size(); i < entryName.size(); ++i)
            pattern = pattern && IsLetter(entryName[i]);
        if (!pattern)
            continue;

        // Ours, and a file no other name shares: the one a write made.
        const LocatedFile leftover(dirFd, entryName.c_str(), false);
        const struct stat& info = leftover.info();
        if (!leftover.found() || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1)
            continue;
        int fd = leftover.Open(O_RDONLY);
        if (fd < 0)
            fd = leftover.Open(O_WRONLY);
        if (fd < 0)
            continue;
        // Unlocked: no write holds it any more. Removed only while it is still
        // the file looked at under that name.
        struct stat now {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entryName.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == info.st_dev &&
            now.st_ino == info.st_ino)
            ::unlinkat(dirFd, entryName.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace zyurven
