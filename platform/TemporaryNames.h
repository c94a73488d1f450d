// The hidden names under which a new file is written beside the file it is
// to replace, and the clearing of such files that a killed write left behind.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zyurven {

class TemporaryNames {
public:
    // For the file `name` in `folder`. Every name given fits the folder's
    // file system: ".NAME-" and six random letters and digits, or, where that
    // would be too long, NAME cut short (to whole UTF-8 characters) and a tag
    // of the whole name: ".NA~hhhhhhhh-" and six more.
    TemporaryNames(const std::string& folder, const std::string& name);

    // A path of that pattern in the folder, most likely free.
    std::string Next() const;

    // Removes what earlier writes of this name left: files named by the
    // pattern (for this very name: ".OTHER-xxxxxx" never matches) that are
    // regular, ours, with no other name, and that no write holds locked.
    // A write in progress holds its file locked (flock) from before it gets
    // its name until it is renamed over the target; a write that was killed
    // let its lock go. Failures are silent: a leftover may stay.
    void ClearLeftovers() const;

private:
    std::string folder_;
    std::string prefix_;      // ".NAME-" or ".NA~hhhhhhhh-"
    bool identifies_ = true;  // whether the pattern names this target alone
};

}  // namespace zyurven
