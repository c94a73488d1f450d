// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocatedFile.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zyurven {

namespace {

std::string SelfLink(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

LocatedFile::LocatedFile(int dirFd, const char* path, bool followLinks)
    : dirFd_(dirFd), path_(path), followLinks_(followLinks)
{
    fd_ = ::openat(dirFd, path, O_PATH | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    if (::fstat(fd_, &info_) != 0) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
    }
}

LocatedFile::~LocatedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int LocatedFile::Open(int flags) const
{
    flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Through the descriptor's own link in /proc: the file found, whatever
    // its name holds now.
    const int fd = ::open(SelfLink(fd_).c_str(), flags);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // Without /proc there is no such link: the name is opened again, and
    // taken only when it still holds the same file (a FIFO or device swapped
    // in meanwhile has then been opened, but is never used).
    const int again = ::openat(dirFd_, path_.c_str(), flags | (followLinks_ ? 0 : O_NOFOLLOW));
    struct stat now {};
    if (again >= 0 && (::fstat(again, &now) != 0 || now.st_dev != info_.st_dev || now.st_ino != info_.st_ino)) {
        ::close(again);
        errno = ENOTSUP;
        return -1;
    }
    return again;
}

std::string LocatedFile::ResolvedPath() const
{
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink(SelfLink(fd_).c_str(), buffer.data(), buffer.size());
    // A file that has lost its last name meanwhile has none to give.
    struct stat now {};
    if (::fstat(fd_, &now) != 0 || now.st_nlink == 0)
        return {};
    if (n > 0 && static_cast<std::size_t>(n) < buffer.size())
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    // Without /proc, the name resolved anew.
    if (dirFd_ != AT_FDCWD)
        return {};
    char* real = ::realpath(path_.c_str(), nullptr);
    if (real == nullptr)
        return {};
    std::string resolved = real;
    std::free(real);
    return resolved;
}

}  // namespace zyurven
