// A folder of this process's own, for files that no one else may touch
// while the program works on them: made afresh under a name no one else has,
// open to this user alone, and removed with everything in it when done. One
// that a run killed meanwhile left behind is removed by a later one.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zyurven {

// Where private folders are made, best first: $XDG_RUNTIME_DIR (the user's
// own folder for such files, when it is set to an absolute path), $TMPDIR
// (likewise), /tmp.
std::vector<std::string> PrivateFolderParents();

class PrivateFolder {
public:
    // Makes "PREFIX-xxxxxx" (mode 0700) in the first of `parents` that lets
    // no one else rename or remove it: a folder owned by this user or by
    // root, which others may write only when its sticky bit is set (as in
    // /tmp). Parents that are missing, unsafe or refuse the new folder are
    // passed over; when none takes it, made() is false.
    //
    // The folder is held (flock) for as long as this object lives, and the
    // system lets go of it when the process dies. Before it makes its own, it
    // removes the leftovers of killed runs in that parent: this user's
    // folders of the same prefix that no one holds and that have not changed
    // for kLeftoverSeconds (a folder is held from a moment after it is made).
    explicit PrivateFolder(const char* prefix, const std::vector<std::string>& parents = PrivateFolderParents());
    // Removes the folder and the files in it.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    static constexpr int kLeftoverSeconds = 60;

    bool made() const { return fd_ >= 0; }
    // The folder's path; empty unless made().
    const std::string& path() const { return path_; }

    // Makes the new file `name` in the folder, mode 0600, holding `bytes`.
    // False when the name is taken or the file cannot be written whole.
    bool WriteNewFile(const std::string& name, std::span<const uint8_t> bytes) const;

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace zyurven
