// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetAside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace zyurven {

namespace {

constexpr int kMostTries = 99;

// rename that never replaces: renameat2's RENAME_NOREPLACE, or where the
// file system lacks it, a look first (a name taken between the two is the
// only way to lose a file here).
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string SetAside(const std::string& path, int& error)
{
    for (int n = 1; n <= kMostTries; ++n) {
        std::string name = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        error = RenameNoReplace(path, name);
        if (error == 0)
            return name;
        if (error != EEXIST)
            return {};
    }
    return {};
}

}  // namespace zyurven
