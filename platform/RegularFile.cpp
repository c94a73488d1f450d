// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include "LocatedFile.h"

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
    // The file is found without being opened, and opened only once it shows
    // itself a regular file: opening a FIFO for reading waits for a writer
    // (and wakes one that waits for a reader), and opening some devices does
    // things of its own. What is then opened and read is the file looked at,
    // even when another file, a FIFO or a device has taken its name meanwhile.
    const LocatedFile located(path);
    if (!located.found()) {
        error_ = located.error();
        return;
    }
    if (!S_ISREG(located.info().st_mode)) {
        error_ = RefusalFor(located.info());
        return;
    }
    fd_ = located.Open(O_RDONLY);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        error_ = errno;
        if (fd_ >= 0)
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
