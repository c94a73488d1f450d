// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LocatedFile.h"
#include "TemporaryNames.h"
#include "WholeWrite.h"

namespace zyurven {

namespace {

using Failure = ReplaceResult::Failure;

ReplaceResult CannotCreate(int error)
{
    return {Failure::Create, error};
}

ReplaceResult WriteFailed()
{
    return {Failure::Write, 0};
}

// Closes a descriptor when the scope ends, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and tells whether the close went well (a late write error
    // shows here on some file systems).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A device has nothing to replace: the bytes go straight to it. Opened without
// blocking, so that a terminal or a line that waits for a carrier cannot hold
// the game.
ReplaceResult WriteToDevice(const LocatedFile& located, std::span<const uint8_t> bytes)
{
    Descriptor device(located.Open(O_WRONLY));
    if (device.get() < 0)
        return CannotCreate(errno);
    struct stat info {};
    if (::fstat(device.get(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
        return CannotCreate(ENOTSUP);
    if (!WriteWhole(device.get(), bytes))
        return WriteFailed();
    return device.Close() ? ReplaceResult{} : WriteFailed();
}

// Where the file is written when its folder cannot take a new one.
ReplaceResult WriteInPlace(int fd, std::span<const uint8_t> bytes)
{
    if (!WriteWholeFromStart(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return WriteFailed();
    return {};
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The replaced file's owner, group and mode, put on the new file as far as
// the system lets us: someone else's file stays theirs only for root, a group
// only for its members.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The file becomes ours, in our group; its mode is still kept below.
    }
    // After the owner: a change of owner clears the set-user-ID bit.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // A mode we may not set (the set-group-ID bit outside the group) keeps
        // the one the file was made with.
    }
}

// The new content in a file of its own in `folder`: unnamed when the file
// system can do that, else under `tempName`.
struct NewFile {
    int fd = -1;
    bool unnamed = false;
    std::string tempName;
    int error = 0;
};

// Held from before the file has a name until it has taken the target's, so
// that the next write's clearing of leftovers (TemporaryNames) passes it by.
void LockWhileWritten(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks: leftovers there are never cleared.
    }
}

NewFile CreateNewFile(const std::string& folder, const TemporaryNames& names, bool allowUnnamed)
{
    NewFile file;
    if (allowUnnamed) {
        file.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            file.unnamed = true;
            LockWhileWritten(file.fd);
            return file;
        }
        // Only a file system (or kernel) without unnamed files falls back.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            file.error = errno;
            return file;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.tempName = names.Next();
        file.fd = ::open(file.tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd >= 0 || errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        file.error = errno;
    else
        LockWhileWritten(file.fd);
    return file;
}

// Gives an unnamed file the name `target` when that is free, else a temporary
// name to rename from (answered in `tempName`). False when it cannot be
// linked at all (no /proc, for one).
bool LinkUnnamed(int fd, const TemporaryNames& names, const std::string& target, bool targetExists,
                 std::string& tempName)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (!targetExists) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName.clear();
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = names.Next();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The new file is written without a name where the file system allows it
// (O_TMPFILE) and under a hidden temporary name elsewhere, and takes the
// target's place by a rename once every byte is on disk.
ReplaceResult WriteBeside(const std::string& target, std::span<const uint8_t> bytes, const struct stat* old, int oldFd,
                          bool allowUnnamed)
{
    const std::string folder = FolderOf(target);
    const TemporaryNames names(folder, NameOf(target));
    // What writes killed between naming their file and renaming it left.
    names.ClearLeftovers();

    NewFile created = CreateNewFile(folder, names, allowUnnamed);
    if (created.fd < 0) {
        // A folder we may not write, holding a file we may.
        if (oldFd >= 0 && (created.error == EACCES || created.error == EPERM))
            return WriteInPlace(oldFd, bytes);
        return CannotCreate(created.error);
    }
    Descriptor file(created.fd);
    // Keeps the file's lock (LockWhileWritten) past the close before the
    // rename, until it has taken the target's name.
    const Descriptor lockHeld(::fcntl(created.fd, F_DUPFD_CLOEXEC, 0));
    std::string tempName = created.tempName;
    auto removeTemp = [&tempName] {
        if (!tempName.empty())
            ::unlink(tempName.c_str());
    };

    bool written = WriteWholeFromStart(file.get(), bytes);
    if (written) {
        if (old)
            KeepOwnerAndMode(file.get(), *old);
        else if (!created.unnamed)
            written = ::fchmod(file.get(), NewFileMode()) == 0;
    }
    written = written && ::fsync(file.get()) == 0;
    if (!written) {
        removeTemp();
        return WriteFailed();
    }

    if (created.unnamed) {
        if (!LinkUnnamed(file.get(), names, target, old != nullptr, tempName)) {
            // Written, but it cannot be given a name: write it once more the
            // named way.
            file.Close();
            return WriteBeside(target, bytes, old, oldFd, false);
        }
        if (tempName.empty())
            return file.Close() ? ReplaceResult{} : WriteFailed();
    }
    if (!file.Close()) {
        removeTemp();
        return WriteFailed();
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        const int error = errno;
        removeTemp();
        return CannotCreate(error);
    }
    return {};
}

}  // namespace

ReplaceResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, ReplaceTarget kind)
{
    // Found without being opened: a FIFO or a device is looked at, never
    // opened, before it is known for one.
    const LocatedFile located(path.c_str());
    if (!located.found()) {
        if (located.error() != ENOENT)
            return CannotCreate(located.error());
        // A new file (or a link to none: the link is replaced).
        return WriteBeside(path, bytes, nullptr, -1, true);
    }
    struct stat old = located.info();
    if (S_ISDIR(old.st_mode))
        return CannotCreate(EISDIR);
    // A device has nothing to replace: it is written straight through.
    if ((S_ISCHR(old.st_mode) || S_ISBLK(old.st_mode)) && kind == ReplaceTarget::AnyFile)
        return WriteToDevice(located, bytes);
    if (!S_ISREG(old.st_mode))
        return CannotCreate(ENOTSUP);

    // Replace the file a link points to, not the link.
    std::string target = located.ResolvedPath();
    if (target.empty())
        target = path;
    // Whether we may write the file is the system's to say, as for any open.
    Descriptor current(located.Open(O_WRONLY));
    if (current.get() < 0)
        return CannotCreate(errno);
    if (::fstat(current.get(), &old) != 0 || !S_ISREG(old.st_mode))
        return CannotCreate(ENOTSUP);
    // Only an ordinary replace may fall back on writing the file in place.
    return WriteBeside(target, bytes, &old, kind == ReplaceTarget::AnyFile ? current.get() : -1, true);
}

}  // namespace zyurven
