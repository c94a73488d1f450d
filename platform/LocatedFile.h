// A file found by its name but not yet opened: its kind can be looked at
// before anything acts on it, and the very file looked at is then opened,
// whatever its name meanwhile stands for.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace zyurven {

class LocatedFile {
public:
    // Finds `path` (relative to the folder `dirFd`, or AT_FDCWD, which must
    // stay open as long as this object) with O_PATH: a FIFO is not waited on
    // and a device's driver is not called. A link is followed unless
    // `followLinks` is false, when the link itself is found.
    LocatedFile(int dirFd, const char* path, bool followLinks = true);
    explicit LocatedFile(const char* path) : LocatedFile(AT_FDCWD, path) {}
    ~LocatedFile();
    LocatedFile(const LocatedFile&) = delete;
    LocatedFile& operator=(const LocatedFile&) = delete;

    // False when nothing could be found; error() then holds the system's errno.
    bool found() const { return fd_ >= 0; }
    int error() const { return error_; }
    // The kind, owner, size... of what was found.
    const struct stat& info() const { return info_; }

    // Opens the file found with `flags` (O_RDONLY, O_WRONLY, ..., O_NONBLOCK
    // and O_NOCTTY are added): the same file, not what the name now holds.
    // Answers the descriptor, or -1 with errno set.
    int Open(int flags) const;
    // The path the file was found at, links resolved; empty when unknown.
    std::string ResolvedPath() const;

private:
    int dirFd_;
    std::string path_;
    bool followLinks_;
    int fd_ = -1;
    int error_ = 0;
    struct stat info_ {};
};

}  // namespace zyurven
