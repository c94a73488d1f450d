// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading help files, damaged and crafted ones among them.

#include "ChmBuilder.h"
#include "HelpFixture.h"

#include "help/ChmArchive.h"
#include "help/ChmLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zyurven {
namespace {

using namespace zyurven::testing;

// SetUp loads the library and records each of the fixture's files with its bytes in `original`, so
// that tests can compare what a damaged archive gives back with what was written.
class ChmArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = ChmLibrary::Load(kChmLibraryName);
        ASSERT_NE(library, nullptr);
        QFile file(FixtureHelpFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the fixture help file could not be built";
        fixture = file.readAll();
        const auto archive = ChmArchive::FromBytes(library, fixture);
        ASSERT_NE(archive, nullptr);
        // A file that cannot be read is still recorded, as empty bytes, so every listed path is a
        // key.
        for (const QString& path : archive->Paths())
            original.insert(path, archive->Read(path).value_or(QByteArray()));
        // Later tests compare /rules.htm with this copy, so the fixture must hold it.
        ASSERT_TRUE(original.contains(QStringLiteral("/rules.htm")));
    }

    // Everything an archive offers, read: nothing may fail hard, and what
    // comes back keeps within the limits.
    static void ReadEverything(const ChmArchive& archive)
    {
        // Zero and the all-ones value are tried alongside two others; a topic may carry a '#'
        // anchor, so only the part before it must name a file in the archive.
        for (const quint32 context : {1001u, 1002u, 0u, 0xffffffffu}) {
            const QString topic = archive.TopicForContext(context);
            EXPECT_TRUE(topic.isEmpty() || archive.Contains(topic.section(u'#', 0, 0))) << topic.toStdString();
        }
        for (const QString& path : archive.Paths()) {
            EXPECT_TRUE(archive.Contains(path));
            if (const auto bytes = archive.Read(path)) {
                EXPECT_LE(quint64(bytes->size()), ChmArchive::kMaxEntrySize);
            }
        }
    }

    // Names a file inside this test's temporary folder, which QTemporaryDir removes when the
    // fixture is destroyed.
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }

    // A listening Unix socket at `path`; its descriptor, or -1.
    static int ListenAt(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The name must leave room for the terminating zero that the zeroed address already holds,
        // so a name filling sun_path gives -1.
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return -1;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // A failed bind or listen closes the descriptor again, so -1 never leaves one open.
        if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd, 1) != 0) {
            if (fd >= 0)
                close(fd);
            return -1;
        }
        return fd;
    }

    std::shared_ptr<const ChmLibrary> library;
    QByteArray fixture;
    QMap<QString, QByteArray> original;
    QTemporaryDir dir;
};

// Opens from a path, not from bytes, and checks the context ids, title and default topic the
// fixture's project states.
TEST_F(ChmArchiveTest, ReadsWhatTheHelpCompilerWrote)
{
    const auto archive = ChmArchive::Open(library, FixtureHelpFile());
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->TopicForContext(kFixtureRules), QStringLiteral("/rules.htm"));
    EXPECT_EQ(archive->TopicForContext(kFixtureSettings), QStringLiteral("/pages/settings.htm"));
    EXPECT_EQ(archive->Title(), QString::fromUtf8(kFixtureProjectTitle));
    EXPECT_EQ(archive->DefaultTopic(), QStringLiteral("/rules.htm"));
    // Names are compared without regard to case, as on Windows.
    EXPECT_TRUE(archive->Contains(QStringLiteral("/IMG/Pic.PNG")));
    EXPECT_TRUE(archive->Read(QStringLiteral("/rules.htm"))->contains("Ходы и колода."));
    EXPECT_TRUE(archive->Read(QStringLiteral("/img/pic.png"))->startsWith("\x89PNG"));
    // Both a name the archive lacks and the empty name give no value rather than empty bytes.
    EXPECT_FALSE(archive->Read(QStringLiteral("/missing.htm")));
    EXPECT_FALSE(archive->Read(QString()));
}

// Cut off anywhere: before its directory the file is no archive; after it,
// the files whose bytes are missing cannot be read, and those that can are
// the ones that were written.
TEST_F(ChmArchiveTest, TruncatedArchives)
{
    // Every length up to 0x200 must be refused; the larger cut-offs, from a quarter of the file to
    // one byte short, may open or not.
    const qsizetype size = fixture.size();
    for (const qsizetype length : {qsizetype(0), qsizetype(4), qsizetype(0x37), qsizetype(0x38), qsizetype(0x5f),
                                   qsizetype(0x78), qsizetype(0x200), size / 4, size / 2, size - 100, size - 1}) {
        SCOPED_TRACE(length);
        const auto archive = ChmArchive::FromBytes(library, fixture.first(length));
        if (length <= 0x200) {
            EXPECT_EQ(archive, nullptr);
            continue;
        }
        // A longer cut may still lose the directory, so only the archives that open are checked.
        if (archive == nullptr)
            continue;
        ReadEverything(*archive);
        for (const QString& path : archive->Paths()) {
            const auto bytes = archive->Read(path);
            // A /rules.htm that can be read must equal the original byte for byte, so truncation
            // never yields part of it.
            if (bytes && path == QStringLiteral("/rules.htm")) {
                EXPECT_EQ(*bytes, original.value(path));
            }
        }
    }
}

// Every byte of the headers and the directory, and every fifth byte of the
// rest, with one bit flipped.
TEST_F(ChmArchiveTest, BitFlippedArchives)
{
    int opened = 0;
    // The step is 1 below 0x1200 and 5 above it, e.g. offsets 0x11ff, 0x1200, 0x1205, 0x120a.
    for (qsizetype at = 0; at < fixture.size(); at += at < 0x1200 ? 1 : 5) {
        QByteArray damaged = fixture;
        // The flipped bit is at % 8, so offset 10 flips bit 2 (mask 4) and each run of eight bytes
        // tries all eight bits.
        damaged[at] = char(damaged[at] ^ (1 << (at % 8)));
        const auto archive = ChmArchive::FromBytes(library, damaged);
        if (archive == nullptr)
            continue;
        ++opened;
        ReadEverything(*archive);
    }
    // Most flips hit bytes the reader does not check (text, pictures).
    EXPECT_GT(opened, 0);
}

TEST_F(ChmArchiveTest, HugeReportedSizes)
{
    const QByteArray page("<html><body>Текст</body></html>");
    // The page is 36 bytes (five Cyrillic letters take 10), so content is 100 bytes and "length
    // beyond the file" claims 101.
    const QByteArray content = page + QByteArray(64, 'x');
    const quint64 huge = quint64(1) << 40;
    const quint64 allOnes = ~quint64(0);  // read by the library as a negative number
    // Each archive lists only "/page.htm" with the section, offset and length named by its case;
    // `listed` says whether the reader must keep that entry.
    const struct {
        const char* what;
        QList<ChmEntry> entries;
        bool listed;  // whether "/page.htm" is there to read
    } cases[] = {
        {"as written", {{"/page.htm", 0, 0, quint64(page.size())}}, true},
        {"length beyond the file", {{"/page.htm", 0, 0, quint64(content.size()) + 1}}, false},
        {"huge length", {{"/page.htm", 0, 0, huge}}, false},
        {"huge offset", {{"/page.htm", 0, huge, 4}}, false},
        {"offset and length overflowing", {{"/page.htm", 0, allOnes - 2, 8}}, false},
        {"negative length", {{"/page.htm", 0, 0, allOnes}}, false},
        {"negative offset", {{"/page.htm", 0, allOnes, 4}}, false},
        {"length beyond the decoded limit", {{"/page.htm", 1, 0, ChmArchive::kMaxEntrySize + 1}}, false},
        {"offset beyond the decoded limit", {{"/page.htm", 1, ChmArchive::kMaxContentSize, 1}}, false},
        {"unknown section", {{"/page.htm", 7, 0, 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case must still open, since the directory itself is sound; only the listed entry
        // may be dropped.
        const auto archive = ChmArchive::FromBytes(library, BuildChm(c.entries, content));
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->Contains(QStringLiteral("/page.htm")), c.listed);
        if (c.listed) {
            EXPECT_EQ(archive->Read(QStringLiteral("/page.htm")), page);
        }
        ReadEverything(*archive);
    }

    // A compressed file in an archive without compressed data is listed but
    // cannot be read.
    const auto noContent = ChmArchive::FromBytes(library, BuildChm({{"/page.htm", 1, 0, 10}}, content));
    // Section 1 holds no content here, so the entry stays listed while Read returns no value.
    ASSERT_NE(noContent, nullptr);
    EXPECT_TRUE(noContent->Contains(QStringLiteral("/page.htm")));
    EXPECT_FALSE(noContent->Read(QStringLiteral("/page.htm")));
}

TEST_F(ChmArchiveTest, HugeSizesInTheHeaders)
{
    // The built archive holds real content, so each damaged header changes one field of a file
    // that otherwise reads.
    const QByteArray good = BuildChmFiles({{"/page.htm", "<p>x</p>"}});
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
        bool opens;
    } cases[] = {
        {"as written", [](QByteArray&) {}, true},
        {"file length 2^62", [](QByteArray& b) { PutU64(b, kChmFileLengthField, quint64(1) << 62); }, true},
        {"file length 0", [](QByteArray& b) { PutU64(b, kChmFileLengthField, 0); }, false},
        {"chunk size 4 GB", [](QByteArray& b) { PutU32(b, kChmChunkSizeField, 0xffffffffu); }, false},
        {"chunk size 0", [](QByteArray& b) { PutU32(b, kChmChunkSizeField, 0); }, false},
        {"four billion chunks", [](QByteArray& b) { PutU32(b, kChmChunkCountField, 0xffffffffu); }, false},
        {"content beyond the file", [](QByteArray& b) { PutU64(b, kChmContentOffsetField, quint64(1) << 50); }, false},
    };
    // Each case damages its own copy of `good`; a file length larger than the bytes given still
    // opens, while a length of 0 is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        c.damage(bytes);
        const auto archive = ChmArchive::FromBytes(library, bytes);
        EXPECT_EQ(archive != nullptr, c.opens);
        if (archive) {
            // Whenever a damaged header still opens, the page must read back exactly as written.
            EXPECT_EQ(archive->Read(QStringLiteral("/page.htm")), QByteArray("<p>x</p>"));
        }
    }
}

TEST_F(ChmArchiveTest, AnArchiveListingTooManyFilesIsRefused)
{
    // One empty file more than kMaxEntries, named /f0 and up, is refused; dropping the last leaves
    // exactly the limit, which opens.
    QList<ChmEntry> entries;
    for (qsizetype i = 0; i <= ChmArchive::kMaxEntries; ++i)
        entries.append({"/f" + QByteArray::number(i), 0, 0, 0});
    EXPECT_EQ(ChmArchive::FromBytes(library, BuildChm(entries, {})), nullptr);
    entries.removeLast();
    EXPECT_NE(ChmArchive::FromBytes(library, BuildChm(entries, {})), nullptr);
}

// The compressed files are decoded with the window and reset interval the
// archive states in its control data; wrong ones must only make them
// unreadable. Two archives: the fixture, whose packer stores its data in
// uncompressed LZX blocks, and one that chmcmd compressed.
TEST_F(ChmArchiveTest, WrongLzxWindows)
{
    // A second help file, compressed, whose path the build supplies; its readable /rules.htm is
    // the reference for the compressed cases.
    QFile compressedFile(QStringLiteral(ZYURVEN_COMPRESSED_CHM));
    ASSERT_TRUE(compressedFile.open(QIODevice::ReadOnly));
    const QByteArray compressed = compressedFile.readAll();
    const auto reference = ChmArchive::FromBytes(library, compressed);
    ASSERT_NE(reference, nullptr);
    const QByteArray compressedRules = reference->Read(QStringLiteral("/rules.htm")).value_or(QByteArray());
    ASSERT_FALSE(compressedRules.isEmpty());

    // Whole needs the exact original, Never needs no value or different bytes, and Either checks
    // nothing, since a stored block may still decode with a 32 KB window.
    enum class Read { Whole, Never, Either };
    const struct {
        const char* what;
        qsizetype field;  // from the "LZXC" signature
        quint32 value;    // in 32 KB frames, as the packers write it
        Read stored;
        Read compressed;
    } cases[] = {
        {"no window", 12, 0, Read::Never, Read::Never},
        {"window of 96 KB", 12, 3, Read::Never, Read::Never},
        {"window of 4 MB", 12, 128, Read::Never, Read::Never},
        {"window of 128 TB", 12, 0xffffffffu, Read::Never, Read::Never},
        {"window of 32 KB", 12, 1, Read::Either, Read::Never},
        {"no reset interval", 8, 0, Read::Never, Read::Never},
        {"reset interval of 128 TB", 8, 0xffffffffu, Read::Never, Read::Never},
        {"unknown version", 4, 3, Read::Never, Read::Never},
    };
    const struct {
        const char* name;
        const QByteArray& bytes;
        QByteArray rules;
        bool stored;
    } archives[] = {
        {"packed", fixture, original.value(QStringLiteral("/rules.htm")), true},
        {"compressed", compressed, compressedRules, false},
    };
    for (const auto& archive : archives) {
        // indexOf gives -1 when the signature is absent; requiring more than 0 also keeps the
        // field offsets inside the archive.
        const qsizetype control = archive.bytes.indexOf("LZXC");
        ASSERT_GT(control, 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(archive.name) + ": " + c.what);
            QByteArray damaged = archive.bytes;
            PutU32(damaged, control + c.field, c.value);
            const auto opened = ChmArchive::FromBytes(library, damaged);
            ASSERT_NE(opened, nullptr);  // the directory is whole
            const auto rules = opened->Read(QStringLiteral("/rules.htm"));
            // Each archive takes the column of the table that fits how its data was written.
            switch (archive.stored ? c.stored : c.compressed) {
            case Read::Whole:
                EXPECT_EQ(rules, archive.rules);
                break;
            case Read::Never:
                EXPECT_TRUE(!rules || *rules != archive.rules);
                break;
            case Read::Either:
                break;
            }
            ReadEverything(*opened);
        }
    }
}

// Help files that are no regular files are refused without being opened for
// long: opening a FIFO for reading would wait for a writer, and a device may
// never end. (The test's time limit catches a wait.)
TEST_F(ChmArchiveTest, OnlyRegularFilesAreRead)
{
    // One help file of each kind is made in the temporary folder: copy, FIFO, folder, links,
    // sparse, empty and socket.
    ASSERT_TRUE(QFile::copy(FixtureHelpFile(), Path("help.chm")));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.chm")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.chm")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.chm")));
    ASSERT_TRUE(QFile::link(Path("fifo.chm"), Path("link-to-fifo.chm")));
    ASSERT_TRUE(QFile::link(Path("help.chm"), Path("link-to-help.chm")));
    QFile sparse(Path("huge.chm"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // resize sets the length to one byte over kMaxFileSize without writing those bytes, so the
    // size limit is checked without filling the disk.
    ASSERT_TRUE(sparse.resize(ChmArchive::kMaxFileSize + 1));
    sparse.close();
    QFile empty(Path("empty.chm"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The socket stays listening while the cases run and is closed only after them.
    const int socket = ListenAt(Path("socket.chm"));
    ASSERT_GE(socket, 0);

    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"help.chm", true},    {"link-to-help.chm", true}, {"fifo.chm", false},   {"link-to-fifo.chm", false},
        {"folder.chm", false}, {"zero.chm", false},        {"socket.chm", false}, {"huge.chm", false},
        {"empty.chm", false},  {"missing.chm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the regular copy and the link that resolves to it may open; a link is judged by
        // what it points to.
        EXPECT_EQ(ChmArchive::Open(library, Path(c.name)) != nullptr, c.opens);
    }
    // Device paths are given directly, not through links.
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/full"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(ChmArchive::Open(library, QString::fromLatin1(device)), nullptr);
    }
    close(socket);
}

TEST_F(ChmArchiveTest, DamagedContextMaps)
{
    // Each case stores /page.htm next to its own /#IVB and /#STRINGS; only the topic for context
    // 1001 is checked.
    const QByteArray page("<p>x</p>");
    const struct {
        const char* what;
        QByteArray ivb;
        QByteArray strings;
        QString topic;
    } cases[] = {
        {"as written", QByteArray("\x08\0\0\0\xe9\x03\0\0\x01\0\0\0", 12), QByteArray("\0/page.htm\0", 11),
         QStringLiteral("/page.htm")},
        {"length beyond the map", QByteArray("\xff\xff\xff\xff\xe9\x03\0\0\x01\0\0\0", 12),
         QByteArray("\0/page.htm\0", 11), QStringLiteral("/page.htm")},
        {"offset beyond the names", QByteArray("\x08\0\0\0\xe9\x03\0\0\xff\xff\xff\x7f", 12),
         QByteArray("\0/page.htm\0", 11), QString()},
        {"name without its end", QByteArray("\x08\0\0\0\xe9\x03\0\0\x01\0\0\0", 12), QByteArray("\0/page.htm", 10),
         QStringLiteral("/page.htm")},
        {"name of no file", QByteArray("\x08\0\0\0\xe9\x03\0\0\x01\0\0\0", 12), QByteArray("\0/other.htm\0", 12),
         QString()},
        {"map cut short", QByteArray("\x08\0\0\0\xe9\x03", 6), QByteArray("\0/page.htm\0", 11), QString()},
        {"empty map", QByteArray(), QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto archive = ChmArchive::FromBytes(
            library, BuildChmFiles({{"/page.htm", page}, {"/#IVB", c.ivb}, {"/#STRINGS", c.strings}}));
        ASSERT_NE(archive, nullptr);
        // An empty QString means that the map gave no file; a name running to the end of /#STRINGS
        // is still taken whole.
        EXPECT_EQ(archive->TopicForContext(1001), c.topic);
    }
}

}  // namespace
}  // namespace zyurven
