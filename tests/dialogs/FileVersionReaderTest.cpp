// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/FileVersionReader.h"
#include "platform/ElfSection.h"

namespace zyurven {
namespace {

namespace fs = std::filesystem;

const std::string kNA = "N\\A";

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("zyurven-version-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::vector<char>& bytes)
    {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    static std::vector<char> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST(FileVersionReaderTest, ReadsTheFileVersionOfTheFirstTranslation)
{
    EXPECT_EQ(FileVersionReader(ZYURVEN_PROBE).Version(), ZYURVEN_PROJECT_VERSION);
    EXPECT_EQ(FileVersionReader(ZYURVEN_PROBE).Version(), "1.5.0.0");
    // This test program carries the same block as the game.
    EXPECT_EQ(FileVersionReader().Version(), "1.5.0.0");
}

TEST(FileVersionReaderTest, AnythingMissingGivesNA)
{
    // No version section at all.
    EXPECT_EQ(FileVersionReader(ZYURVEN_PROBE_BARE).Version(), kNA);
    // The first translation (English, Unicode) has no string table, although
    // the second one (Russian, 1251) has: only the first counts.
    EXPECT_EQ(FileVersionReader(ZYURVEN_PROBE_OTHER_FIRST).Version(), kNA);
    EXPECT_TRUE(ReadElfSection(ZYURVEN_PROBE_OTHER_FIRST, ".zyurven_version"));
    // No file, a folder.
    EXPECT_EQ(FileVersionReader("/nonexistent/zyurven").Version(), kNA);
    EXPECT_EQ(FileVersionReader("/").Version(), kNA);
    EXPECT_EQ(FileVersionReader("").Version(), kNA);
}

TEST_F(ScratchDir, FilesThatAreNoGoodExecutablesGiveNA)
{
    EXPECT_EQ(FileVersionReader(Write("text", {'h', 'e', 'l', 'l', 'o', '\n'})).Version(), kNA);
    EXPECT_EQ(FileVersionReader(Write("empty", {})).Version(), kNA);
    EXPECT_EQ(FileVersionReader(Write("magic-only", {0x7F, 'E', 'L', 'F', 2, 1, 1})).Version(), kNA);

    const std::vector<char> probe = Read(ZYURVEN_PROBE);
    ASSERT_GT(probe.size(), 1000u);
    // The section headers sit at the end of the file: a cut file has none.
    const std::vector<char> cut(probe.begin(), probe.begin() + static_cast<ptrdiff_t>(probe.size() / 2));
    EXPECT_EQ(FileVersionReader(Write("cut", cut)).Version(), kNA);
    // Unchanged, the copy reads like the original.
    EXPECT_EQ(FileVersionReader(Write("copy", probe)).Version(), "1.5.0.0");
}

// Changes bytes of the version block inside a copy of the probe.
TEST_F(ScratchDir, ReadsTheBlockAsItStandsInTheFile)
{
    const std::vector<char> probe = Read(ZYURVEN_PROBE);
    auto find = [&](const std::string& what) {
        const auto at = std::search(probe.begin(), probe.end(), what.begin(), what.end());
        EXPECT_NE(at, probe.end()) << what;
        return at - probe.begin();
    };
    // The key, its zero and two bytes of padding, then language and code page.
    const std::string translation("Translation\0\0\0\x19\x04\xE3\x04", 18);
    const ptrdiff_t language = find(translation) + 14;

    // First translation Russian, code page 1252: no table of that name.
    std::vector<char> other = probe;
    other[static_cast<size_t>(language + 2)] = '\xE4';
    EXPECT_EQ(FileVersionReader(Write("other-codepage", other)).Version(), kNA);

    // The version text itself, changed in place and read up to its zero.
    std::vector<char> changed = probe;
    const ptrdiff_t text = find(std::string("1.5.0.0\0", 8));
    changed[static_cast<size_t>(text + 2)] = '7';
    changed[static_cast<size_t>(text + 3)] = '\0';
    EXPECT_EQ(FileVersionReader(Write("changed", changed)).Version(), "1.7");

    // The root node's length runs past the section: nothing is read.
    std::vector<char> broken = probe;
    const ptrdiff_t root = find("VS_VERSION_INFO") - 6;
    broken[static_cast<size_t>(root + 1)] = '\x7F';
    EXPECT_EQ(FileVersionReader(Write("broken", broken)).Version(), kNA);
}

TEST(FileVersionReaderTest, SubBlockNameTakesLanguageThenCodePageInUpperCaseHex)
{
    EXPECT_EQ(FileVersionSubBlock(0x0419, 0x04E3), "\\StringFileInfo\\041904E3\\FileVersion");
    EXPECT_EQ(FileVersionSubBlock(0x0409, 0x04b0), "\\StringFileInfo\\040904B0\\FileVersion");
    EXPECT_EQ(FileVersionSubBlock(0xabcd, 0x00ef), "\\StringFileInfo\\ABCD00EF\\FileVersion");
}

TEST(ShortVersionTest, RemovesFourMinusPartsTrailingParts)
{
    struct Case {
        const char* text;
        int parts;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5.0.0", 2, "1.5"}, {"1.2.3", 2, "1"},     {"7", 2, "7"},           {"N\\A", 2, "N\\A"},
        {"", 2, ""},           {"1.5.0.0", 1, "1"},   {"1.5.0.0", 3, "1.5.0"}, {"1.5.0.0", 4, "1.5.0.0"},
        {"1.2.3", 0, "1.2.3"}, {"1.2.3", 5, "1.2.3"}, {"1.2.3", -1, "1.2.3"},  {"1.2", 2, "1"},
        {"1.2..", 2, "1.2"},   {".", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortVersion(c.text, c.parts), c.expected) << "\"" << c.text << "\", " << c.parts;
}

}  // namespace
}  // namespace zyurven
