// SPDX-License-Identifier: GPL-3.0-or-later
//
// Archives written by the packer, read back by chmlib and by libmspack.

#include "ChmWriter.h"
#include "ChmDirectory.h"
#include "LzxStored.h"

#include <QFile>
#include <QTemporaryDir>

#include <chm_lib.h>
#include <mspack.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zyurven::chmpack {
namespace {

// Bytes that no two files share, so a file read from the wrong place shows.
QByteArray Noise(qsizetype size, uint32_t seed)
{
    // Qt::Uninitialized skips zero-filling, since the loop writes every byte.
    QByteArray out(size, Qt::Uninitialized);
    // Multiplying by an odd constant keeps distinct seeds distinct modulo 2^32. Each byte is then
    // the top eight bits of a linear congruential step.
    uint32_t state = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        out[i] = char(state >> 24);
    }
    return out;
}

std::optional<QByteArray> ReadWithChmlib(const QString& archive, const QByteArray& name)
{
    // Returns nullopt when the archive cannot be opened, when the name does not resolve, or when
    // fewer bytes than the unit's length come back. The file is closed on every path after a
    // successful open.
    chmFile* file = chm_open(QFile::encodeName(archive).constData());
    if (file == nullptr)
        return std::nullopt;
    std::optional<QByteArray> result;
    chmUnitInfo unit{};
    if (chm_resolve_object(file, name.constData(), &unit) == CHM_RESOLVE_SUCCESS) {
        QByteArray data(qsizetype(unit.length), '\0');
        // A zero-length object is accepted without calling chm_retrieve_object, so an empty file
        // comes back as an empty array.
        if (unit.length == 0 ||
            chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                                LONGINT64(unit.length)) == LONGINT64(unit.length))
            result = data;
    }
    chm_close(file);
    return result;
}

std::optional<QByteArray> ReadWithMspack(const QString& archive, const QByteArray& name)
{
    // One scratch folder serves every call of the run. Each extraction writes to the same file
    // name and is read back at once, overwriting the previous one.
    static QTemporaryDir scratch;
    mschm_decompressor* chm = mspack_create_chm_decompressor(nullptr);
    if (chm == nullptr)
        return std::nullopt;
    std::optional<QByteArray> result;
    const QByteArray path = QFile::encodeName(archive);
    // fast_open reads only the headers; fast_find then walks the directory
    // chunk with its quick references, as a viewer looking up a page does.
    if (mschmd_header* header = chm->fast_open(chm, path.constData())) {
        mschmd_file found{};
        // libmspack reports a name that is not in the directory as success with a null section, so
        // both conditions must be checked.
        if (chm->fast_find(chm, header, name.constData(), &found, sizeof(found)) == MSPACK_ERR_OK &&
            found.section != nullptr) {
            // The name points into the caller's array, which stays alive until extract returns.
            found.filename = const_cast<char*>(name.constData());
            const QString out = scratch.filePath(QStringLiteral("extracted"));
            if (chm->extract(chm, &found, QFile::encodeName(out).constData()) == MSPACK_ERR_OK) {
                QFile file(out);
                if (file.open(QIODevice::ReadOnly))
                    result = file.readAll();
            }
        }
        // The header is closed only if fast_open returned one. The decompressor is destroyed on
        // every path after it was created.
        chm->close(chm, header);
    }
    mspack_destroy_chm_decompressor(chm);
    return result;
}

using Reader = std::function<std::optional<QByteArray>(const QString&, const QByteArray&)>;

// Every archive test runs its checks once for each entry, so both libraries must agree on every
// file.
const struct {
    const char* name;
    Reader read;
} kReaders[] = {{"chmlib", ReadWithChmlib}, {"libmspack", ReadWithMspack}};

ChmProject Project()
{
    // This baseline is valid on its own, as the last check of RefusesProjectsNoReaderCouldUse
    // confirms. The other tests add files or change one field.
    ChmProject project;
    project.language = 0x419;
    project.title = QByteArray("\xD1\xEF\xF0\xE0\xE2\xEA\xE0 \xAB\xD2\xE5\xF1\xF2\xBB");  // "Справка «Тест»" in cp1251
    project.compiledName = "test";
    project.defaultTopic = "/index.htm";
    project.contentsFile = "/toc.hhc";
    project.files = {{"/index.htm", "<html>index</html>"}, {"/toc.hhc", "<html>toc</html>"}};
    return project;
}

class WrittenArchive : public ::testing::Test {
protected:
    QString Write(const ChmProject& project)
    {
        // EXPECT rather than ASSERT, so the path is returned even when writing failed and the
        // readers then fail on their own. Each call overwrites test.chm in this test's temporary
        // folder.
        const ChmResult result = WriteChm(project);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        QString path = dir.filePath(QStringLiteral("test.chm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(result.archive);
        return path;
    }

    QTemporaryDir dir;
};

// Sizes around the 32 KB frames and the 64 KB resets of the compressed
// section, and enough files for the directory's quick references to be used.
TEST_F(WrittenArchive, BothReadersGetEveryFileBack)
{
    ChmProject project = Project();
    const qsizetype sizes[] = {0, 1, 5000, 32767, 32768, 32769, 70000, 140000, 3};
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        project.files.push_back(
            {"/data/File" + QByteArray::number(qulonglong(i)) + ".bin", Noise(sizes[i], uint32_t(i))});
    for (int i = 0; i < 40; ++i)
        project.files.push_back({"/pages/p" + QByteArray::number(i) + ".htm", Noise(100 + i, uint32_t(1000 + i))});
    const QString archive = Write(project);

    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        for (const ChmProject::File& file : project.files) {
            SCOPED_TRACE(file.path.toStdString());
            const auto data = reader.read(archive, file.path);
            ASSERT_TRUE(data.has_value());
            // Compared with == instead of EXPECT_EQ, so a mismatch does not print whole files of
            // up to 140000 bytes.
            EXPECT_TRUE(*data == file.data);
        }
        // Names are found without regard to case, and only whole names.
        EXPECT_EQ(reader.read(archive, "/DATA/FILE2.BIN"), project.files[4].data);
        // /data/File2 is a prefix of /data/File2.bin and must not match it.
        EXPECT_EQ(reader.read(archive, "/data/File2"), std::nullopt);
        EXPECT_EQ(reader.read(archive, "/missing.htm"), std::nullopt);
    }
}

TEST_F(WrittenArchive, ContextMapNamesTopicsByArchivePath)
{
    ChmProject project = Project();
    project.files.push_back({"/pages/settings.htm", "<html>settings</html>"});
    project.contexts = {{1001, "/index.htm"}, {1002, "/pages/settings.htm"}, {7, "/index.htm"}};
    const QString archive = Write(project);

    // Each path appears once, after a leading zero byte. /index.htm sits at offset 1, and
    // /pages/settings.htm at offset 12 (1 + 10 characters + terminator), for 32 bytes in all, even
    // though two contexts name /index.htm.
    const QByteArray strings("\0/index.htm\0/pages/settings.htm\0", 32);
    QByteArray ivb;
    // The first word, 24, is the byte count of the entries that follow. These are three pairs of
    // context id and string offset, 8 bytes each, kept in the project's order (1001, 1002, 7), and
    // all words are little-endian.
    for (const uint32_t word : {24u, 1001u, 1u, 1002u, 12u, 7u, 1u}) {
        for (int shift = 0; shift < 32; shift += 8)
            ivb.append(char((word >> shift) & 0xFF));
    }
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(reader.read(archive, "/#STRINGS"), strings);
        EXPECT_EQ(reader.read(archive, "/#IVB"), ivb);
    }
}

TEST_F(WrittenArchive, SystemRecordsHoldTheProjectAsGiven)
{
    const ChmProject project = Project();
    const auto system = ReadWithChmlib(Write(project), "/#SYSTEM");
    ASSERT_TRUE(system.has_value());
    // Version 3, then records of code, length and data.
    ASSERT_GE(system->size(), 4);
    EXPECT_EQ(system->left(4), QByteArray("\3\0\0\0", 4));
    QMap<int, QByteArray> records;
    // Each record is a little-endian 16-bit code and a 16-bit length, followed by that many bytes.
    // Parsing stops when fewer than four bytes remain, and a repeated code keeps its last record.
    for (qsizetype at = 4; at + 4 <= system->size();) {
        const int code = uchar(system->at(at)) | uchar(system->at(at + 1)) << 8;
        const int length = uchar(system->at(at + 2)) | uchar(system->at(at + 3)) << 8;
        records[code] = system->mid(at + 4, length);
        at += 4 + length;
    }
    EXPECT_EQ(records.value(3), project.title + '\0');
    // The default topic and the contents file are stored without their leading slash and with a
    // terminating zero, hence lengths 10 and 8. The compiled name test takes 5.
    EXPECT_EQ(records.value(2), QByteArray("index.htm", 10));
    EXPECT_EQ(records.value(0), QByteArray("toc.hhc", 8));
    EXPECT_EQ(records.value(6), QByteArray("test", 5));
    // The language record begins with the project's 0x419 as a 32-bit little-endian value.
    EXPECT_EQ(records.value(4).left(4), QByteArray("\x19\x04\0\0", 4));
}

TEST(ChmWriter, RefusesProjectsNoReaderCouldUse)
{
    const struct {
        const char* what;
        std::function<void(ChmProject&)> change;
    } cases[] = {
        {"relative path",
         [](ChmProject& p) {
             p.files.push_back({"page.htm", "x"});
         }},
        {"empty part",
         [](ChmProject& p) {
             p.files.push_back({"/a//b.htm", "x"});
         }},
        {"parent folder",
         [](ChmProject& p) {
             p.files.push_back({"/a/../b.htm", "x"});
         }},
        {"folder name",
         [](ChmProject& p) {
             p.files.push_back({"/a/", "x"});
         }},
        {"blank",
         [](ChmProject& p) {
             p.files.push_back({"/a b.htm", "x"});
         }},
        {"not ASCII",
         [](ChmProject& p) {
             p.files.push_back({"/\xD0\xB0.htm", "x"});
         }},
        {"same name in other case",
         [](ChmProject& p) {
             // Differs from /index.htm only in case, which clashes because lookups ignore case.
             p.files.push_back({"/INDEX.htm", "x"});
         }},
        {"default topic missing", [](ChmProject& p) { p.defaultTopic = "/none.htm"; }},
        {"contents missing", [](ChmProject& p) { p.contentsFile = "/none.hhc"; }},
        {"context to nothing",
         [](ChmProject& p) {
             p.contexts = {{1001, "/none.htm"}};
         }},
        {"context twice",
         [](ChmProject& p) {
             p.contexts = {{5, "/index.htm"}, {5, "/toc.hhc"}};
         }},
        {"too many files for the directory",
         [](ChmProject& p) {
             // 120 long names must be refused with an error rather than produce an archive.
             for (int i = 0; i < 120; ++i)
                 p.files.push_back({"/a-rather-long-folder-name/page" + QByteArray::number(i) + ".htm", "x"});
         }},
    };
    // Each case alters a fresh baseline. A refused project must give an error and no archive bytes
    // at all.
    for (const auto& c : cases) {
        ChmProject project = Project();
        c.change(project);
        const ChmResult result = WriteChm(project);
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        EXPECT_TRUE(result.archive.isEmpty()) << c.what;
    }
    EXPECT_TRUE(WriteChm(Project()).error.isEmpty());
}

TEST(LzxStored, FramesAreResetInPairsAndPaddedToFullLength)
{
    // Ten bytes short of three frames, so the third frame is partial and is padded with zeros to
    // full length, as the last check shows.
    const LzxStream stream = StoreLzx(Noise(3 * qsizetype(kLzxFrameSize) - 10, 1));
    ASSERT_EQ(stream.frameStarts.size(), 3u);
    EXPECT_EQ(stream.uncompressedLength, 3 * kLzxFrameSize - 10);
    // Each frame: four bytes of header bits, three stored offsets, 32 KB.
    const uint64_t frame = 4 + 12 + kLzxFrameSize;
    // Each stored frame takes 16 bytes more than kLzxFrameSize, so the frame starts step by that
    // amount.
    EXPECT_EQ(stream.frameStarts, (std::vector<uint64_t>{0, frame, 2 * frame}));
    EXPECT_EQ(uint64_t(stream.content.size()), 3 * frame);
    // After a reset: bit "no translation" 0, type 3, length 0x008000, padding.
    EXPECT_EQ(stream.content.mid(0, 4), QByteArray("\x08\x30\x00\x00", 4));
    // Within a reset interval the header bit is left out.
    EXPECT_EQ(stream.content.mid(qsizetype(frame), 4), QByteArray("\x10\x60\x00\x00", 4));
    EXPECT_TRUE(stream.content.endsWith(QByteArray(10, '\0')));
    // Empty input produces no frame and no bytes.
    EXPECT_TRUE(StoreLzx(QByteArray()).content.isEmpty());
}

}  // namespace
}  // namespace zyurven::chmpack
