// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeWrite.h"

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace zyurven {
namespace {

// `write(done)` writes what is left after the first `done` bytes.
template <typename Write>
bool Whole(std::span<const uint8_t> bytes, Write write)
{
    // done counts the bytes written so far and is passed to each call, so after a short write the
    // lambda resumes at the first unwritten byte.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(done);
        // An interrupted call (EINTR) is retried with done unchanged.
        if (n < 0 && errno == EINTR)
            continue;
        // A call that writes zero bytes would loop forever, so it fails like an error does.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteWhole(int fd, std::span<const uint8_t> bytes)
{
    return Whole(bytes, [&](std::size_t done) { return ::write(fd, bytes.data() + done, bytes.size() - done); });
}

bool WriteWholeFromStart(int fd, std::span<const uint8_t> bytes)
{
    return Whole(bytes, [&](std::size_t done) {
        // pwrite at offset done neither uses nor moves the file's position, so the bytes land from
        // byte 0 whatever the position was.
        return ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    });
}

}  // namespace zyurven
