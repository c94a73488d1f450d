// Writes the version information block as a C++ source file whose one array
// lands in the executable's version section.
//
//   zyurven-versiongen OUTPUT VERSION [--translation LLLLCCCC]... [--table LLLLCCCC]...
//
// Without options the translation list and the string tables hold Russian in
// code page 1251 (041904E3) alone. Options replace those defaults; the first
// --translation is the one that readers use.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "resources/version/VersionBlock.h"

namespace {

using zyurven::version::Translation;

// Accepts exactly eight hexadecimal digits of either case and splits them: the upper four become
// the language and the lower four the code page, so "041904E3" gives 0x0419 and 0x04E3. Any other
// text throws std::invalid_argument, which main turns into a message and exit status 1.
Translation ParseTranslation(const std::string& text)
{
    // This check comes before std::stoul because stoul on its own would take leading spaces, a
    // sign or a "0x" prefix, and it would stop at the first non-digit. Eight digits fit in 32
    // bits, so neither half loses anything.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument("a translation is eight hexadecimal digits, not \"" + text + "\"");
    const unsigned long value = std::stoul(text, nullptr, 16);
    return Translation{static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value & 0xFFFF)};
}

// The array is aligned to 4 because the block's node boundaries are counted from its start. It is
// marked used and retain so that neither the compiler nor the linker drops it, even though no code
// refers to it.
std::string SourceText(const std::vector<uint8_t>& block, const std::string& version)
{
    std::string out;
    out += "// Version information of zyurven " + version + ", written by zyurven-versiongen.\n";
    out += "// SPDX-License-Identifier: GPL-3.0-or-later\n\n";
    out += "namespace {\n\n";
    out += "alignas(4) __attribute__((section(\"";
    out += zyurven::version::kSectionName;
    out += "\"), used, retain))\nconst unsigned char kVersionInfo[";
    out += std::to_string(block.size());
    out += "] = {";
    for (size_t i = 0; i < block.size(); ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X,", block[i]);
        // A line break and an indent come before bytes 0, 12, 24 and so on, which gives twelve
        // "0xNN," entries on each line. The initializer allows the final trailing comma.
        out += i % 12 == 0 ? "\n   " : "";
        out += " ";
        out += byte;
    }
    out += "\n};\n\n}  // namespace\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc < 3)
            throw std::invalid_argument("usage: zyurven-versiongen OUTPUT VERSION [--translation LLLLCCCC]... "
                                        "[--table LLLLCCCC]...");
        zyurven::version::VersionInfo info;
        info.fileVersion = argv[2];
        info.productName = zyurven::texts::kAppTitle;
        for (int i = 3; i < argc; ++i) {
            const std::string option = argv[i];
            // Options come in pairs. An unknown word stops the run, and so does a known option
            // given as the last argument with no value after it.
            if (i + 1 >= argc || (option != "--translation" && option != "--table"))
                throw std::invalid_argument("unknown or incomplete option \"" + option + "\"");
            const Translation t = ParseTranslation(argv[++i]);
            (option == "--translation" ? info.translations : info.stringTables).push_back(t);
        }
        // Each default fills only a list left empty, so giving --translation alone still leaves
        // the Russian string table.
        const Translation russian{0x0419, 0x04E3};
        if (info.translations.empty())
            info.translations.push_back(russian);
        if (info.stringTables.empty())
            info.stringTables.push_back(russian);

        const std::string text = SourceText(zyurven::version::BuildVersionBlock(info), info.fileVersion);
        const std::string output = argv[1];
        // The text goes to a side file first. The output is touched only by the rename, after the
        // whole text has been flushed, so a failed write leaves the output as it was.
        const std::string temporary = output + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << text;
            if (!file.flush())
                throw std::runtime_error("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), output.c_str()) != 0)
            throw std::runtime_error("cannot write " + output);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "zyurven-versiongen: " << e.what() << '\n';
        return 1;
    }
}
