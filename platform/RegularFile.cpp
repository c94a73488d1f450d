// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyurven {

namespace {

int RefusalFor(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
}

}  // namespace

RegularFile::RegularFile(const char* path)
{
    // The type is looked at before the open: opening a FIFO for reading waits
    // for a writer, and opening some devices does things of its own.
    struct stat info {};
    if (::stat(path, &info) != 0) {
        error_ = errno;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        error_ = RefusalFor(info);
        return;
    }
    // Without blocking, in case the file was swapped for a FIFO meanwhile;
    // the descriptor is then looked at again.
    fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = S_ISREG(info.st_mode) ? errno : RefusalFor(info);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<int64_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t RegularFile::ReadUpTo(std::span<uint8_t> buffer)
{
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::pread(fd_, buffer.data() + got, buffer.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<int64_t>(got);
}

}  // namespace zyurven
