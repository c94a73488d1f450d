// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileVersionReader.h"

#include <algorithm>
#include <span>

#include "platform/ExecutableSection.h"
#include "resources/version/VersionBlock.h"

namespace zyurven {

FileVersionReader::FileVersionReader() : FileVersionReader(RunningExecutable()) {}

FileVersionReader::FileVersionReader(const std::string& executablePath)
{
    // The version information: the executable's version section; no section,
    // or an empty one, ends the reading.
    const auto block = ReadExecutableSection(executablePath, version::kSectionName);
    if (!block || block->empty())
        return;
    const std::span<const uint8_t> bytes(*block);

    // The first translation only: language, then code page.
    const auto translation = version::QueryValue(bytes, "\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 4)
        return;
    const auto word = [&](size_t at) {
        return static_cast<uint16_t>((*translation)[at] | ((*translation)[at + 1] << 8));
    };

    const auto value = version::QueryValue(bytes, FileVersionSubBlock(word(0), word(2)));
    if (!value)
        return;
    // The text up to its terminating zero; the value's length is not used,
    // but the text never runs past the block.
    const auto* const begin = value->data();
    const auto* const blockEnd = bytes.data() + bytes.size();
    version_.assign(begin, std::find(begin, blockEnd, uint8_t{0}));
}

std::string FileVersionSubBlock(uint16_t language, uint16_t codePage)
{
    return "\\StringFileInfo\\" + version::TranslationName({language, codePage}) + "\\FileVersion";
}

std::string ShortVersion(std::string text, int parts)
{
    if (text.empty() || parts < 1 || parts > 4)
        return text;
    for (int i = 0; i < 4 - parts; ++i) {
        const size_t dot = text.rfind('.');
        if (dot != std::string::npos)
            text.erase(dot);
    }
    return text;
}

}  // namespace zyurven
