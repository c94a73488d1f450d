// Writing a whole file so that a failure, a full disk or a kill part-way
// never leaves a half-written file in its place.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zyurven {

struct ReplaceResult {
    enum class Failure {
        None,
        Create,  // the new file could not be made; `error` holds the error number
        Write,   // writing failed part-way
    };
    Failure failure = Failure::None;
    int error = 0;

    bool ok() const { return failure == Failure::None; }
};

// What a replace may find at the path besides a regular file or nothing.
enum class ReplaceTarget {
    AnyFile,      // a device is written through; a file in a folder we may not write, in place
    RegularOnly,  // anything but a regular file is refused; the file is replaced whole or not at all
};

// Makes `bytes` the whole content of the file at `path`.
//
// A regular file (or a new one) is written beside its target and takes the
// target's place in one step only once every byte is on disk: a failed or
// killed write leaves the old file as it was. Where the file system can hold
// a file without a name, it gets one only just before the rename; a write
// killed between the two (or one that had to write under a hidden name from
// the start) leaves a hidden file of its own pattern, which the next write
// over the same file clears (see TemporaryNames). A link is followed and the
// file it names replaced. The replaced file's mode is kept, and its owner and
// group where the system lets us.
//
// A file the system would not let us open for writing (a read-only file, for
// one) is refused with that open's error number. In a folder we may not
// write, a writable file is written in place: the old content cannot be kept
// whole there. A device (/dev/full, say) has nothing to replace and is written
// straight through. A folder is refused with EISDIR, a FIFO and a socket
// with ENOTSUP; nothing here waits for a reader, nor opens what it refuses.
// With ReplaceTarget::RegularOnly a device is refused with ENOTSUP too, and a
// folder we may not write with the error of making a file there.
ReplaceResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes,
                          ReplaceTarget kind = ReplaceTarget::AnyFile);

}  // namespace zyurven
