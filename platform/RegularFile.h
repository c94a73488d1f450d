// Reading a file that may turn out to be anything: a FIFO, a device, a
// folder, a link to one of them. Only a regular file is read, and nothing
// here ever waits for a writer.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace zyurven {

// A regular file opened for reading, closed with the object.
class RegularFile {
public:
    // Opens `path` (a link is followed) when it is a regular file. Anything
    // else is refused without ever being opened for reading, so that a FIFO
    // never blocks and a device is never read, even when it takes the name's
    // place while the file is opened: error() is then EISDIR for a folder and
    // ENOTSUP for everything else; a failed open keeps the system's errno.
    explicit RegularFile(const char* path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int error() const { return error_; }
    // The file's size when it was opened.
    int64_t size() const { return size_; }

    // Reads from the start until `buffer` is full or the file ends; answers
    // the number of bytes read, or -1 when the system reports a read error.
    int64_t ReadUpTo(std::span<uint8_t> buffer);

private:
    int fd_ = -1;
    int error_ = 0;
    int64_t size_ = 0;
};

}  // namespace zyurven
