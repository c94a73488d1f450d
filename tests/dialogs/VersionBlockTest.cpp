// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "resources/version/VersionBlock.h"

namespace zyurven::version {
namespace {

std::string Text(std::optional<std::span<const uint8_t>> value)
{
    return value ? std::string(value->begin(), value->end()) : std::string("<none>");
}

VersionInfo Russian()
{
    // The same pair appears in both lists, so the single string table is named "041904E3".
    return VersionInfo{"1.5.0.0", "Пасьянс \"Зюрвень\"", {{0x0419, 0x04E3}}, {{0x0419, 0x04E3}}};
}

TEST(VersionBlockTest, FindsTheEntriesByPathWithoutRegardToCase)
{
    const std::vector<uint8_t> block = BuildVersionBlock(Russian());
    // The built block's length is expected to be even.
    EXPECT_EQ(block.size() % 2, 0u);
    EXPECT_EQ(Text(QueryValue(block, "\\StringFileInfo\\041904E3\\FileVersion")), std::string("1.5.0.0\0", 8));
    EXPECT_EQ(Text(QueryValue(block, "\\stringfileinfo\\041904e3\\FILEVERSION")), std::string("1.5.0.0\0", 8));
    EXPECT_EQ(Text(QueryValue(block, "StringFileInfo\\041904E3\\ProductName")),
              std::string("Пасьянс \"Зюрвень\"") + '\0');
    // The Translation value is the pairs as little-endian 16-bit words: 0x0419 is stored as 19 04.
    EXPECT_EQ(Text(QueryValue(block, "\\VarFileInfo\\Translation")), std::string("\x19\x04\xE3\x04", 4));

    // The root's own value: the fixed information with the version in it.
    const auto fixed = QueryValue(block, "\\");
    ASSERT_TRUE(fixed);
    // The root value is 52 bytes. Bytes 8 to 15 carry the file version.
    ASSERT_EQ(fixed->size(), 52u);
    EXPECT_EQ(Text(fixed->first(4)), "\xBD\x04\xEF\xFE");
    EXPECT_EQ(Text(fixed->subspan(8, 8)), std::string("\x05\0\x01\0\0\0\0\0", 8));  // 1.5 high, 0.0 low

    // A table that was not built, a mere prefix of a name, and a path below a leaf are all misses.
    EXPECT_FALSE(QueryValue(block, "\\StringFileInfo\\040904B0\\FileVersion"));
    EXPECT_FALSE(QueryValue(block, "\\StringFileInfo\\041904E3\\FileVersio"));
    EXPECT_FALSE(QueryValue(block, "\\VarFileInfo\\Translation\\More"));
}

TEST(VersionBlockTest, KeepsTheTranslationsInOrderAndOneTablePerEntry)
{
    VersionInfo info = Russian();
    // Translations and string tables are separate lists. Translation keeps the given order, and a
    // table exists only for each stringTables entry.
    info.translations = {{0x0409, 0x04B0}, {0x0419, 0x04E3}};
    info.stringTables = {{0x0419, 0x04E3}, {0x0422, 0x04E3}};
    const std::vector<uint8_t> block = BuildVersionBlock(info);
    EXPECT_EQ(Text(QueryValue(block, "\\VarFileInfo\\Translation")),
              std::string("\x09\x04\xB0\x04\x19\x04\xE3\x04", 8));
    EXPECT_EQ(Text(QueryValue(block, "\\StringFileInfo\\042204E3\\FileVersion")), std::string("1.5.0.0\0", 8));
    EXPECT_FALSE(QueryValue(block, "\\StringFileInfo\\040904B0\\FileVersion"));
}

TEST(VersionBlockTest, NamesTranslationsInUpperCaseHexLanguageFirst)
{
    // Eight upper-case hex digits, zero-padded, with the language first and then the code page.
    EXPECT_EQ(TranslationName({0x0419, 0x04E3}), "041904E3");
    EXPECT_EQ(TranslationName({0xABCD, 0x00EF}), "ABCD00EF");
    EXPECT_EQ(TranslationName({0, 0}), "00000000");
}

TEST(VersionBlockTest, CutOrDamagedBlocksAnswerNothingAndNeverReadPastTheirEnd)
{
    const std::vector<uint8_t> block = BuildVersionBlock(Russian());
    const std::string path = "\\StringFileInfo\\041904E3\\FileVersion";
    // Every strict prefix of the block must refuse the lookup.
    for (size_t size = 0; size < block.size(); ++size) {
        // Copied, so that a read past the end is a heap overflow the
        // sanitizer build catches.
        const std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_FALSE(QueryValue(cut, path)) << "cut to " << size;
    }
    // Flipping any single byte may still leave an answer, but any answer must lie wholly inside
    // the buffer.
    for (size_t at = 0; at < block.size(); ++at) {
        std::vector<uint8_t> damaged = block;
        damaged[at] ^= 0xFF;
        const auto value = QueryValue(damaged, path);
        if (value) {
            EXPECT_GE(value->data(), damaged.data());
            EXPECT_LE(value->data() + value->size(), damaged.data() + damaged.size());
        }
    }
}

TEST(VersionBlockTest, RefusesVersionsThatAreNotOneToFourNumbers)
{
    VersionInfo info = Russian();
    // A version must be one to four dot-separated numbers of 0 to 65535 each. Empty parts, a sign,
    // a letter or a fifth part throw invalid_argument.
    for (const char* bad : {"", "1.", ".1", "1..2", "1.2.3.4.5", "1.x", "65536", "-1"}) {
        info.fileVersion = bad;
        EXPECT_THROW(BuildVersionBlock(info), std::invalid_argument) << bad;
    }
    // A single number is accepted, and its string value is kept as written.
    info.fileVersion = "7";
    EXPECT_EQ(Text(QueryValue(BuildVersionBlock(info), "\\StringFileInfo\\041904E3\\FileVersion")),
              std::string("7\0", 2));
}

}  // namespace
}  // namespace zyurven::version
