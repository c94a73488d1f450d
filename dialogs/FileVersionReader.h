// The FileVersion text of an executable, read from the version information
// block in its own section, and the short form the About box shows.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zyurven {

// The version text when anything in the reading fails: N, a backslash, A.
inline constexpr const char* kNoVersion = "N\\A";

// Reads once, on construction; nothing is cached between readers.
class FileVersionReader {
public:
    // The running executable.
    FileVersionReader();
    // Any executable file (tests).
    explicit FileVersionReader(const std::string& executablePath);

    // The FileVersion of the first translation, as 8-bit text; kNoVersion
    // unless every step of the reading succeeded.
    const std::string& Version() const { return version_; }

private:
    std::string version_ = kNoVersion;
};

// The sub-block of the FileVersion entry for a translation:
// "\\StringFileInfo\\" + language and code page as four upper-case
// hexadecimal digits each + "\\FileVersion".
std::string FileVersionSubBlock(uint16_t language, uint16_t codePage);

// The version cut down to its first parts: 4 - parts times, the last "." and
// everything after it go (a text without a dot stays as it is). An empty text,
// or parts outside 1..4, comes back unchanged. "1.5.0.0", 2 gives "1.5".
std::string ShortVersion(std::string text, int parts);

}  // namespace zyurven
