// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WholeWrite.h"

namespace zyurven {

namespace {

// A folder in which no one but this user (and root) can rename, remove or
// replace what this user makes: one of ours or root's, that others may not
// write, or may write only under the sticky bit's rule (each removes only
// their own entries).
bool SafeParent(const std::string& folder)
{
    struct stat info {};
    if (folder.empty() || folder[0] != '/' || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return false;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// Removes what the folder open as `fd` holds: its files, and folders that
// are empty. Entries are removed by name within the folder, so a link is
// removed, never followed.
void Empty(int fd)
{
    const int listFd = ::dup(fd);
    DIR* list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (list == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(list)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::unlinkat(fd, entry->d_name, 0) != 0 && errno == EISDIR)
            ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(list);
}

// Holds the folder open as `fd` for as long as it stays open (flock). False
// when someone else holds it; a file system without such locks holds
// nothing, and then no folder there is ever taken for a leftover.
bool Hold(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Removes the folders "PREFIX-xxxxxx" in `parent` that runs killed while
// they held them left behind. Such a folder is this user's, no one holds it
// (its maker would, from a moment after making it until it removes it), and
// it has not changed for a while (that moment is long past).
void RemoveLeftovers(const std::string& parent, std::string_view prefix)
{
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return;
    const int listFd = ::dup(parentFd);
    DIR* list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (list == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        ::close(parentFd);
        return;
    }
    const time_t before = ::time(nullptr) - PrivateFolder::kLeftoverSeconds;
    while (const dirent* entry = ::readdir(list)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 7 || !name.starts_with(prefix) || name[prefix.size()] != '-')
            continue;
        const int fd = ::openat(parentFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && info.st_mtime < before &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            Empty(fd);
            ::unlinkat(parentFd, entry->d_name, AT_REMOVEDIR);
        }
        ::close(fd);
    }
    ::closedir(list);
    ::close(parentFd);
}

}  // namespace

std::vector<std::string> PrivateFolderParents()
{
    std::vector<std::string> parents;
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] == '/')
            parents.emplace_back(value);
    }
    parents.emplace_back("/tmp");
    return parents;
}

PrivateFolder::PrivateFolder(const char* prefix, const std::vector<std::string>& parents)
{
    for (const std::string& parent : parents) {
        if (!SafeParent(parent))
            continue;
        RemoveLeftovers(parent, prefix);
        // mkdtemp makes the folder under a fresh random name, or fails: an
        // entry of that name that someone put there first is never used.
        std::string name = parent + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(name.data()) == nullptr)
            continue;
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        // Held at once, so that no later run takes it for a leftover; and the
        // umask may have taken the owner's own rights from the mode.
        if (fd >= 0 && Hold(fd) && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
            ::fchmod(fd, S_IRWXU) == 0) {
            path_ = name;
            fd_ = fd;
            return;
        }
        if (fd >= 0)
            ::close(fd);
        ::rmdir(name.c_str());
    }
}

PrivateFolder::~PrivateFolder()
{
    if (fd_ < 0)
        return;
    // Whatever the work left in the folder, then the folder, still held: a
    // later run never meets it half removed.
    Empty(fd_);
    ::rmdir(path_.c_str());
    ::close(fd_);
}

bool PrivateFolder::WriteNewFile(const std::string& name, std::span<const uint8_t> bytes) const
{
    if (fd_ < 0)
        return false;
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = WriteWhole(fd, bytes);
    return ::close(fd) == 0 && written;
}

}  // namespace zyurven
