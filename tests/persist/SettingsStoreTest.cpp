// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings store on its file: what start-up makes of each kind of stored
// key, what a save leaves behind, saves that fail, every state of the
// settings folder, a file swapped at start-up, and the private copies that
// QSettings works on.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <ostream>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/RegistryFormat.h"
#include "persist/SettingsStore.h"
#include "support/FifoSwap.h"
#include "support/SettingsValues.h"

// Byte texts show as text in failure messages.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace zyurven {

namespace {

const QString kGroup = QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Quorvane/Zyurven");
const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";
const QByteArray kKeyLine = "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]\n";

// The store a first run writes, byte for byte.
const QByteArray kDefaultFile = kHeader + kKeyLine +
    "\"application\"=dword:00000000\n"
    "\"caption\"=\"Калькулятор\"\n"
    "\"security\"=dword:00000000\n"
    "\"skin\"=dword:00000000\n"
    "\"version\"=\"1.0\"\n";

const Settings kDefaults = MakeSettings(0, false, 0, "Калькулятор");
const Settings kStored = MakeSettings(5, true, 3, "Блокнот");  // what kValid holds

// The lines of a valid key holding kStored.
const char* const kVersion = "\"version\"=\"1.0\"";
const char* const kSkin = "\"skin\"=dword:00000005";
const char* const kApplication = "\"application\"=dword:00000003";
const char* const kSecurity = "\"security\"=dword:00000001";
const char* const kCaption = "\"caption\"=\"Блокнот\"";

QByteArray Key(std::initializer_list<const char*> lines)
{
    QByteArray text = kHeader + kKeyLine;
    for (const char* line : lines)
        text += QByteArray(line) + '\n';
    return text;
}

QSettings::SettingsMap ParseOrEmpty(const QByteArray& text)
{
    QSettings::SettingsMap map;
    if (!ParseRegistryExport(text, map))
        map.clear();
    return map;
}

QSettings::SettingsMap DefaultKey()
{
    return {{kGroup + "/version", QStringLiteral("1.0")},
            {kGroup + "/skin", 0},
            {kGroup + "/application", 0},
            {kGroup + "/security", 0},
            {kGroup + "/caption", QStringLiteral("Калькулятор")}};
}

// An environment variable set for a test's time, then put back as it was.
class Variable {
public:
    explicit Variable(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~Variable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    void Set(const QByteArray& value) const { qputenv(name_, value); }
    void Unset() const { qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// What a folder holds, by name.
std::string Entries(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(u' ')
        .toStdString();
}

// Each test gets its own XDG_CONFIG_HOME, hence its own store file, and its
// own folders for the store's private copies ($XDG_RUNTIME_DIR, and $TMPDIR
// where that will not do), which every operation of the store, failed or
// not, leaves as empty as it found them.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        UseConfigHome(dir_.path());
        for (const QString& folder : {RuntimeFolder(), TemporaryFolder()}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        runtimeDir_.Set(QFile::encodeName(RuntimeFolder()));
        tmpDir_.Set(QFile::encodeName(TemporaryFolder()));
    }

    void TearDown() override
    {
        EXPECT_EQ(Entries(RuntimeFolder()), "") << "a private copy is left behind";
        EXPECT_EQ(Entries(TemporaryFolder()), "") << "a private copy is left behind";
    }

    void UseConfigHome(const QString& path)
    {
        home_ = path;
        configHome_.Set(QFile::encodeName(path));
    }

    QString StorePath() const { return home_ + QStringLiteral("/Quorvane/Zyurven.reg"); }
    QString RuntimeFolder() const { return dir_.filePath(QStringLiteral("run")); }
    QString TemporaryFolder() const { return dir_.filePath(QStringLiteral("tmp")); }

    void WriteStore(const QByteArray& text) const
    {
        ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral("/Quorvane")));
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }

    std::optional<QByteArray> ReadStore() const
    {
        QFile file(StorePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    QTemporaryDir dir_;
    QString home_;
    const Variable configHome_{"XDG_CONFIG_HOME"};
    const Variable runtimeDir_{"XDG_RUNTIME_DIR"};
    const Variable tmpDir_{"TMPDIR"};
};

// ---------------------------------------------------------------- start-up

enum class Outcome {
    Loaded,   // Settings take the stored values, the file is not touched
    Rebuilt,  // Settings hold the defaults, the key is written afresh
    Fails,    // RegistryError naming the value, the file is not touched
};

struct LoadCase {
    const char* name;
    std::optional<QByteArray> file;  // none: first run
    Outcome outcome;
    Settings expected = kDefaults;  // Loaded
    const char* error = "";         // Fails
};

const LoadCase kLoadCases[] = {
    {"FirstRun", std::nullopt, Outcome::Rebuilt},
    {"Valid", Key({kVersion, kSkin, kApplication, kSecurity, kCaption}), Outcome::Loaded, kStored},
    {"ValidWithExtraValueAndSubkey",
     Key({kVersion, kSkin, "\"extra\"=\"x\"", kApplication, kSecurity, kCaption}) +
         "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven\\Sub]\n\"skin\"=\"not ours\"\n",
     Outcome::Loaded, kStored},
    {"VersionWithExtraZero", Key({"\"version\"=\"1.00\"", kSkin, kApplication, kSecurity, kCaption}), Outcome::Rebuilt},
    {"VersionWithTrailingBlank", Key({"\"version\"=\"1.0 \"", kSkin, kApplication, kSecurity, kCaption}),
     Outcome::Rebuilt},
    {"VersionOther", Key({"\"version\"=\"2.0\"", kSkin, kApplication, kSecurity, kCaption}), Outcome::Rebuilt},
    {"VersionEmpty", Key({"\"version\"=\"\"", kSkin, kApplication, kSecurity, kCaption}), Outcome::Rebuilt},
    {"VersionMissing", Key({kSkin, kApplication, kSecurity, kCaption}), Outcome::Rebuilt},
    {"SkinMissing", Key({kVersion, kApplication, kSecurity, kCaption}), Outcome::Rebuilt},
    {"ApplicationMissing", Key({kVersion, kSkin, kSecurity, kCaption}), Outcome::Rebuilt},
    {"SecurityMissing", Key({kVersion, kSkin, kApplication, kCaption}), Outcome::Rebuilt},
    {"CaptionMissing", Key({kVersion, kSkin, kApplication, kSecurity}), Outcome::Rebuilt},
    {"KeyMissingOtherKeysKept", kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n\"skin\"=dword:00000001\n",
     Outcome::Rebuilt},
    {"ValuesOnlyInTheParentKey",
     kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane]\n" + kVersion + "\n" + kSkin + "\n" + kApplication + "\n" +
         kSecurity + "\n" + kCaption + "\n",
     Outcome::Rebuilt},
    {"OnlyASubkey", kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven\\Sub]\n" + kVersion + "\n",
     Outcome::Rebuilt},
    {"Unparseable", QByteArrayLiteral("\x00\x01 this is no registry export \xff"), Outcome::Rebuilt},
    {"UnparseableLine", Key({kVersion, kSkin, kApplication, kSecurity, kCaption, "\"skin\"=dword:xyz"}),
     Outcome::Rebuilt},
    {"EmptyFile", QByteArray(), Outcome::Rebuilt},
    {"VersionNotAString", Key({"\"version\"=dword:00000001", kSkin, kApplication, kSecurity, kCaption}), Outcome::Fails,
     kDefaults, "Invalid data type for 'version'"},
    {"SkinAString", Key({kVersion, "\"skin\"=\"5\"", kApplication, kSecurity, kCaption}), Outcome::Fails, kDefaults,
     "Invalid data type for 'skin'"},
    {"ApplicationAString", Key({kVersion, kSkin, "\"application\"=\"3\"", kSecurity, kCaption}), Outcome::Fails,
     kDefaults, "Invalid data type for 'application'"},
    {"SecurityBinary", Key({kVersion, kSkin, kApplication, "\"security\"=hex:01", kCaption}), Outcome::Fails, kDefaults,
     "Invalid data type for 'security'"},
    {"CaptionADword", Key({kVersion, kSkin, kApplication, kSecurity, "\"caption\"=dword:00000001"}), Outcome::Fails,
     kDefaults, "Invalid data type for 'caption'"},
    {"CaptionMultiString", Key({kVersion, kSkin, kApplication, kSecurity, "\"caption\"=hex(7):41,00,00,00,00,00"}),
     Outcome::Fails, kDefaults, "Invalid data type for 'caption'"},
    // Of two values of the wrong type, the one read first is named: skin,
    // security, application, caption.
    {"SecurityReadBeforeApplication", Key({kVersion, kSkin, "\"application\"=\"3\"", "\"security\"=hex:01", kCaption}),
     Outcome::Fails, kDefaults, "Invalid data type for 'security'"},
    {"SkinReadBeforeCaption", Key({kVersion, "\"skin\"=\"5\"", kApplication, kSecurity, "\"caption\"=dword:00000001"}),
     Outcome::Fails, kDefaults, "Invalid data type for 'skin'"},
    {"SecurityFiveIsOn", Key({kVersion, kSkin, kApplication, "\"security\"=dword:00000005", kCaption}), Outcome::Loaded,
     MakeSettings(5, true, 3, "Блокнот")},
    {"SecurityZeroIsOff", Key({kVersion, kSkin, kApplication, "\"security\"=dword:00000000", kCaption}),
     Outcome::Loaded, MakeSettings(5, false, 3, "Блокнот")},
    {"CaptionEmpty", Key({kVersion, kSkin, kApplication, kSecurity, "\"caption\"=\"\""}), Outcome::Loaded,
     MakeSettings(5, true, 3, "")},
    {"CaptionEscapedCyrillic",
     Key({kVersion, kSkin, kApplication, kSecurity, R"("caption"="Мой \"калькулятор\" C:\\путь")"}), Outcome::Loaded,
     MakeSettings(5, true, 3, "Мой \"калькулятор\" C:\\путь")},
    {"CaptionExpandableString",
     Key({kVersion, kSkin, kApplication, kSecurity, "\"caption\"=hex(2):25,00,50,00,25,00,3b,04,00,00"}),
     Outcome::Loaded, MakeSettings(5, true, 3, "%P%л")},
    {"CaptionUpToItsNul", Key({kVersion, kSkin, kApplication, kSecurity, "\"caption\"=hex(1):61,00,00,00,62,00,00,00"}),
     Outcome::Loaded, MakeSettings(5, true, 3, "a")},
    // Indices out of their tables load as the default row 0 (see ReadSettings).
    {"SkinPastTheEnd", Key({kVersion, "\"skin\"=dword:0000001b", kApplication, kSecurity, kCaption}), Outcome::Loaded,
     MakeSettings(0, true, 3, "Блокнот")},
    {"SkinNegative", Key({kVersion, "\"skin\"=dword:ffffffff", kApplication, kSecurity, kCaption}), Outcome::Loaded,
     MakeSettings(0, true, 3, "Блокнот")},
    {"ApplicationPastTheEnd", Key({kVersion, kSkin, "\"application\"=dword:0000000b", kSecurity, kCaption}),
     Outcome::Loaded, MakeSettings(5, true, 0, "Блокнот")},
    {"ApplicationHuge", Key({kVersion, kSkin, "\"application\"=dword:80000000", kSecurity, kCaption}), Outcome::Loaded,
     MakeSettings(5, true, 0, "Блокнот")},
    {"LastRowsKept", Key({kVersion, "\"skin\"=dword:0000001a", "\"application\"=dword:0000000a", kSecurity, kCaption}),
     Outcome::Loaded, MakeSettings(26, true, 10, "Блокнот")},
};

class LoadSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSettingsTest, StartUp)
{
    const LoadCase& c = GetParam();
    if (c.file)
        WriteStore(*c.file);

    Settings settings = MakeSettings(9, true, 9, "прежнее");
    switch (c.outcome) {
    case Outcome::Loaded:
        LoadSettings(settings);
        EXPECT_EQ(settings, c.expected);
        EXPECT_EQ(ReadStore(), c.file);
        break;
    case Outcome::Fails:
        try {
            LoadSettings(settings);
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(ReadStore(), c.file);
        break;
    case Outcome::Rebuilt: {
        LoadSettings(settings);
        EXPECT_EQ(settings, kDefaults);
        // The old key is gone with everything under it; other keys stay.
        QSettings::SettingsMap expected = ParseOrEmpty(c.file.value_or(QByteArray()));
        expected.removeIf([](const auto& it) { return it.key().startsWith(kGroup + u'/'); });
        expected.insert(DefaultKey());
        const std::optional<QByteArray> written = ReadStore();
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(ParseOrEmpty(*written), expected) << written->toStdString();
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, LoadSettingsTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A record that was never loaded holds what a first run stores.
TEST(Settings, StartAtTheDefaults)
{
    EXPECT_EQ(Settings{}, kDefaults);
}

TEST_F(SettingsStoreTest, FirstRunWritesTheFiveDefaultsWhereQSettingsKeepsTheUsersFile)
{
    Settings settings;
    LoadSettings(settings);
    EXPECT_EQ(SettingsFilePath(), StorePath());
    EXPECT_EQ(ReadStore(), kDefaultFile);

    // The very file QSettings picks for organisation and application; asked in
    // a fresh process, because QSettings settles the folder at its first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QString theirs = QSettings(RegistryFormat(), QSettings::UserScope, QStringLiteral("Quorvane"),
                                             QStringLiteral("Zyurven"))
                                       .fileName();
            const bool same = theirs == SettingsFilePath();
            dir_.remove();
            std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------- files of every kind

QByteArray Utf16Le(const QByteArray& utf8)
{
    QByteArray bytes("\xff\xfe");
    for (QChar c : QString::fromUtf8(utf8)) {
        bytes += char(c.unicode() & 0xff);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

bool IsFifo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

struct FileCase {
    const char* name;
    // Puts something in the store's place (and beside it), given its path.
    std::function<void(const QString& path)> make;
    Outcome outcome;
    Settings expected = kDefaults;  // Loaded
    // Afterwards, given the store's path.
    std::function<void(const QString& path)> check = nullptr;
};

void Link(const char* to, const QString& path)
{
    ASSERT_TRUE(QFile::link(QString::fromLatin1(to), path));
}

const QByteArray kValidKey = Key({kVersion, kSkin, kApplication, kSecurity, kCaption});

const FileCase kFileCases[] = {
    {"UTF-16 with its mark and CRLF, as regedit exports",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(Utf16Le(QByteArray(kValidKey).replace("\n", "\r\n")));
     },
     Outcome::Loaded, kStored},
    {"a valid key and newlines up to one byte past 1 MiB",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(kValidKey).leftJustified(kRegistryTextMaxSize + 1, '\n'));
     },
     Outcome::Rebuilt},
    // Read whole, it would take 3 GiB.
    {"a valid key in a sparse file of 3 GiB",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(kValidKey);
         ASSERT_TRUE(file.resize(qint64(3) << 30));
     },
     Outcome::Rebuilt},
    {"a folder named Zyurven.reg.lock beside a valid store",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(kValidKey);
         ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".lock")));
     },
     Outcome::Loaded, kStored},
    // The store takes no lock: whatever stands in the lock's place stays.
    {"a folder named Zyurven.reg.lock and no store",
     [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".lock"))); }, Outcome::Rebuilt,
     kDefaults, [](const QString& path) { EXPECT_TRUE(QFileInfo(path + QStringLiteral(".lock")).isDir()); }},
    {"a FIFO named Zyurven.reg.lock beside an old store",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(Key({kSkin, kApplication, kSecurity, kCaption}));
         ASSERT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral(".lock")).constData(), 0600), 0);
     },
     Outcome::Rebuilt, kDefaults, [](const QString& path) { EXPECT_TRUE(IsFifo(path + QStringLiteral(".lock"))); }},
    {"a link to a valid store elsewhere",
     [](const QString& path) {
         QFile file(path + QStringLiteral(".real"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(kValidKey);
         ASSERT_TRUE(QFile::link(path + QStringLiteral(".real"), path));
     },
     Outcome::Loaded, kStored,
     [](const QString& path) {
         SaveSettings(kDefaults);
         EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link stays";
         QFile real(path + QStringLiteral(".real"));
         ASSERT_TRUE(real.open(QIODevice::ReadOnly));
         EXPECT_EQ(real.readAll(), kDefaultFile);
     }},
    {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     Outcome::Fails, kDefaults, [](const QString& path) { EXPECT_TRUE(IsFifo(path)); }},
    {"a link to /dev/zero", [](const QString& path) { Link("/dev/zero", path); }, Outcome::Fails, kDefaults,
     [](const QString& path) {
         EXPECT_TRUE(QFileInfo(path).isSymLink());
         struct stat info {};
         ASSERT_EQ(::stat("/dev/zero", &info), 0);
         EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is never replaced";
     }},
    {"a link to /dev/null", [](const QString& path) { Link("/dev/null", path); }, Outcome::Fails, kDefaults,
     [](const QString& path) { EXPECT_TRUE(QFileInfo(path).isSymLink()); }},
    {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, Outcome::Fails, kDefaults,
     [](const QString& path) { EXPECT_TRUE(QFileInfo(path).isDir()); }},
};

class StoreFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<FileCase> {};

// A FIFO that blocked would hang here: the test's time limit makes that a
// failure.
TEST_P(StoreFileTest, StartUp)
{
    const FileCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(StorePath()).path()));
    c.make(StorePath());

    Settings settings = MakeSettings(9, true, 9, "прежнее");
    switch (c.outcome) {
    case Outcome::Loaded:
        LoadSettings(settings);
        EXPECT_EQ(settings, c.expected);
        break;
    case Outcome::Fails:
        try {
            LoadSettings(settings);
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
            EXPECT_STREQ(e.what(), "Failed to set data for 'version'");
        }
        break;
    case Outcome::Rebuilt:
        LoadSettings(settings);
        EXPECT_EQ(settings, kDefaults);
        EXPECT_EQ(ReadStore(), kDefaultFile);
        break;
    }
    if (c.check)
        c.check(StorePath());
}

INSTANTIATE_TEST_SUITE_P(Files, StoreFileTest, ::testing::ValuesIn(kFileCases), [](const auto& test) {
    std::string name;
    for (const char* c = test.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// ---------------------------------------------------------------- saving

TEST_F(SettingsStoreTest, SecurityStoredAsFiveIsSavedBackAsOne)
{
    WriteStore(Key({kVersion, kSkin, kApplication, "\"security\"=dword:00000005", kCaption}));
    Settings settings;
    LoadSettings(settings);
    ASSERT_TRUE(settings.disguiseEnabled);
    SaveSettings(settings);
    EXPECT_TRUE(ReadStore()->contains("\"security\"=dword:00000001\n"));
}

TEST_F(SettingsStoreTest, SaveWritesTheWholeKeyAnewAndLeavesOtherKeys)
{
    const QByteArray others = "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane]\n\"parent\"=dword:00000001\n\n"
                              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\ZyurvenOld]\n\"skin\"=dword:00000002\n";
    WriteStore(kHeader + others + "\n" + kKeyLine + kApplication + "\n" + kCaption + "\n\"extra\"=\"x\"\n" + kSecurity +
               "\n" + kSkin + "\n" + kVersion + "\n\n" +
               "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven\\Sub\\Deeper]\n\"v\"=\"w\"\n");
    Settings settings;
    LoadSettings(settings);
    ASSERT_EQ(settings, kStored);

    // Nothing changed, yet the key is written anew: the extra value and the
    // subkeys are gone.
    SaveSettings(settings);
    EXPECT_EQ(ReadStore(),
              kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane]\n\"parent\"=dword:00000001\n\n" + kKeyLine +
                  kApplication + "\n" + kCaption + "\n" + kSecurity + "\n" + kSkin + "\n" + kVersion + "\n\n" +
                  "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\ZyurvenOld]\n\"skin\"=dword:00000002\n");
}

// Straight from the settings dialog, with no start-up before in this process.
TEST_F(SettingsStoreTest, SaveReplacesAFileThatCannotBeParsed)
{
    WriteStore("garbage that QSettings cannot parse");
    SaveSettings(kStored);
    EXPECT_EQ(ReadStore(), Key({kApplication, kCaption, kSecurity, kSkin, kVersion}));
}

TEST_F(SettingsStoreTest, SavedSettingsLoadBack)
{
    const Settings cases[] = {
        MakeSettings(26, true, 10, "Мой \"калькулятор\" C:\\путь\\"),
        MakeSettings(0, false, 0, ""),
        MakeSettings(13, false, 7, "Anti-Boss защита ёЁ"),
    };
    for (const Settings& saved : cases) {
        SCOPED_TRACE(saved.disguiseCaption.toStdString());
        SaveSettings(saved);
        // A parse of its own.
        const QSettings::SettingsMap map = ParseOrEmpty(ReadStore().value_or(QByteArray()));
        EXPECT_EQ(map.value(kGroup + "/caption"), QString::fromUtf8(saved.disguiseCaption));
        EXPECT_EQ(map.value(kGroup + "/skin"), saved.skinIndex);
        EXPECT_EQ(map.value(kGroup + "/application"), saved.disguiseIndex);
        EXPECT_EQ(map.value(kGroup + "/security"), saved.disguiseEnabled ? 1 : 0);
        Settings loaded = MakeSettings(1, !saved.disguiseEnabled, 1, "x");
        LoadSettings(loaded);
        EXPECT_EQ(loaded, saved);
    }
    EXPECT_TRUE(ReadStore()->contains("\"caption\"=\"Anti-Boss защита ёЁ\"\n"));
}

// ---------------------------------------------------------------- failures

// The tests run as root, whom file permissions do not stop. A folder that is
// in truth a regular file stops everyone.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenFailsNamingTheFirstValue)
{
    const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    UseConfigHome(blocker);

    for (bool startUp : {true, false}) {
        SCOPED_TRACE(startUp ? "start-up" : "settings dialog");
        try {
            Settings settings;
            if (startUp)
                LoadSettings(settings);
            else
                SaveSettings(kStored);
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
            EXPECT_STREQ(e.what(), "Failed to set data for 'version'");
        }
    }
}

// A file-size limit holds for root too: the new file cannot be written, so the
// old one must stay as it was, and nothing else may be left in the folder.
TEST_F(SettingsStoreTest, AFailedSaveLeavesTheOldFile)
{
    const QByteArray olds[] = {
        Key({kVersion, kSkin, kApplication, kSecurity, kCaption}),
        "garbage that QSettings cannot parse",
    };
    int round = 0;
    for (const QByteArray& old : olds) {
        SCOPED_TRACE(old.toStdString());
        UseConfigHome(dir_.filePath(QString::number(++round)));  // a file of its own
        WriteStore(old);
        // A long caption makes the new file larger than the limit.
        const Settings big = MakeSettings(1, false, 1, QByteArray(4096, 'z'));

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        std::optional<std::string> error;
        try {
            SaveSettings(big);
        } catch (const RegistryError& e) {
            error = e.what();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(error, "Failed to set data for 'version'");
        EXPECT_EQ(ReadStore(), old);
        EXPECT_EQ(QDir(home_ + QStringLiteral("/Quorvane")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Zyurven.reg")});
    }
}

}  // namespace
}  // namespace zyurven

namespace zyurven {
namespace {

// ---------------------------------------------------------------- folders of every state, for the player

constexpr uid_t kNobody = 65534;

// A lock file as QSettings leaves one: the process id, the program and the
// machine, one a line.
void WriteLock(const QString& path, pid_t pid, const QDateTime& modified)
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\n\n" + QByteArray(host) + "\n");
    ASSERT_TRUE(lock.flush());
    ASSERT_TRUE(lock.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A process id that no process has.
pid_t DeadProcess()
{
    pid_t pid = 4000000;
    while (::kill(pid, 0) == 0 || errno != ESRCH)
        --pid;
    return pid;
}

void MakeFile(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr QFileDevice::Permissions kAllMayWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions kAllMayRead = QFileDevice::ReadOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;

struct FolderCase {
    const char* name;
    // Fills the settings folder (Quorvane), given the store's path.
    std::function<void(const QString& path)> make;
    bool playerMayWriteFolder;
    // "loaded" (the stored settings), "rebuilt" (the defaults written) or
    // the error's text.
    const char* outcome;
};

const QByteArray kBroken = "garbage, no registry export";

const FolderCase kFolderCases[] = {
    {"a broken store the player may write and a stale lock",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayWrite);
         WriteLock(path + ".lock", DeadProcess(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
     },
     false, "Failed to set data for 'version'"},
    {"a broken store the player may write", [](const QString& path) { MakeFile(path, kBroken, kAllMayWrite); }, false,
     "Failed to set data for 'version'"},
    {"a broken store the player may not write and a stale lock",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayRead);
         WriteLock(path + ".lock", DeadProcess(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
     },
     false, "Failed to set data for 'version'"},
    {"no store and a stale lock",
     [](const QString& path) { WriteLock(path + ".lock", DeadProcess(), QDateTime(QDate(2000, 1, 1), QTime(0, 0))); },
     false, "Failed to set data for 'version'"},
    {"a folder in the lock's place and a broken store the player may write",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayWrite);
         ASSERT_TRUE(QDir().mkpath(path + ".lock"));
     },
     false, "Failed to set data for 'version'"},
    {"a valid store and a stale lock",
     [](const QString& path) {
         MakeFile(path, kValidKey, kAllMayRead);
         WriteLock(path + ".lock", DeadProcess(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
     },
     false, "loaded"},
    {"a valid store the player may not read",
     [](const QString& path) { MakeFile(path, kValidKey, QFileDevice::WriteOwner | QFileDevice::WriteOther); }, false,
     "Failed to set data for 'version'"},
    {"a broken store and a stale lock, in the player's folder",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayWrite);
         WriteLock(path + ".lock", DeadProcess(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
     },
     true, "rebuilt"},
    {"a broken store and the fresh lock of a running process, in the player's folder",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayWrite);
         WriteLock(path + ".lock", ::getpid(), QDateTime::currentDateTime());
     },
     true, "rebuilt"},
    {"a FIFO in the lock's place, in the player's folder",
     [](const QString& path) {
         MakeFile(path, kBroken, kAllMayWrite);
         ASSERT_EQ(::mkfifo(QFile::encodeName(path + ".lock").constData(), 0666), 0);
     },
     true, "rebuilt"},
};

class SettingsFolderTest : public SettingsStoreTest, public ::testing::WithParamInterface<FolderCase> {};

// Runs `work` in a child process (as the player, nobody, when the tests run
// as root and `asPlayer` is set): what it answers, the text of the
// RegistryError it throws, or "held" when it has not ended within 20 seconds
// (however loaded the machine, the store's work takes a fraction of that).
std::string InChild(const std::function<std::string()>& work, bool asPlayer)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string result;
        if (asPlayer && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result = "cannot become nobody";
        } else {
            try {
                result = work();
            } catch (const RegistryError& e) {
                result = e.what();
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    pollfd wait{out[0], POLLIN, 0};
    char buffer[512];
    bool ended = false;  // the child has closed the pipe: it is done
    while (!ended && ::poll(&wait, 1, 20000) > 0) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        ended = n <= 0;
        if (n > 0)
            result.append(buffer, static_cast<std::size_t>(n));
    }
    if (!ended) {
        result = "held";
        ::kill(child, SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    ::close(out[0]);
    return result;
}

// Start-up run by the player: "loaded", "rebuilt", the error's text, or
// "held".
std::string StartUpAsPlayer()
{
    return InChild(
        [] {
            Settings settings = MakeSettings(9, true, 9, "прежнее");
            LoadSettings(settings);
            return settings == kStored ? "loaded" : settings == kDefaults ? "rebuilt" : "other settings";
        },
        true);
}

// Every state of the settings folder ends, at once, in a window (the stored
// settings or the defaults written) or in the error that the settings cannot
// be written. The folder is not the player's to write unless said: a lock
// that a run left there can then never be cleared.
TEST_P(SettingsFolderTest, StartUpEndsAtOnce)
{
    const FolderCase& c = GetParam();
    const QString folder = home_ + QStringLiteral("/Quorvane");
    ASSERT_TRUE(QDir().mkpath(folder));
    c.make(StorePath());
    const uid_t player = ::geteuid() == 0 ? kNobody : ::geteuid();
    // The player must reach the folder; only its last part is theirs to write, or no one's.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home_).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), player, static_cast<gid_t>(-1)), 0);
    // The player's own folder for private files.
    ASSERT_EQ(::chown(QFile::encodeName(RuntimeFolder()).constData(), player, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.playerMayWriteFolder ? 0755 : 0555), 0);
    const std::optional<QByteArray> before = ReadStore();

    EXPECT_EQ(StartUpAsPlayer(), c.outcome);
    if (std::string(c.outcome) == "rebuilt")
        EXPECT_EQ(ReadStore(), kDefaultFile);
    else
        EXPECT_EQ(ReadStore(), before) << "the store is not touched";
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsFolderTest, ::testing::ValuesIn(kFolderCases), [](const auto& test) {
    std::string name;
    for (const char* c = test.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// ---------------------------------------------------------------- a file swapped at start-up

// A FIFO swapped in between a look at the store and its open: the store is
// read only as the regular file it was found to be, so the FIFO is never
// opened, nothing waits on it, and each look finds a valid store or none.
TEST_F(SettingsStoreTest, AStoreSwappedWithAFifoIsNeverOpened)
{
    WriteStore(kValidKey);
    testing::FifoSwap swap(QFile::encodeName(StorePath()).toStdString());
    ASSERT_TRUE(swap.ready());
    std::atomic<int> progress{0};
    swap.Start(progress);
    int valid = 0;
    int invalid = 0;
    for (int i = 0; i < 20000 && !swap.caughtWaiting(); ++i, ++progress)
        ++(StoreIsValid() ? valid : invalid);
    swap.Stop();
    EXPECT_FALSE(swap.caughtWaiting()) << "start-up waited for a writer of the FIFO";
    EXPECT_EQ(swap.FifoOpens(), 0) << "the FIFO was opened";
    EXPECT_GT(valid, 0);
    EXPECT_GT(invalid, 0);
    EXPECT_GT(swap.swaps(), 1000);
}

// ---------------------------------------------------------------- the private copies QSettings works on

// QSettings keeps the files it has read and reads one again only when its
// size or time has changed. A store changed to another of the same size and
// time is read anew all the same, every time.
TEST_F(SettingsStoreTest, AChangedStoreIsReadAnewEvenAtTheSameSizeAndTime)
{
    const QByteArray stores[] = {kValidKey,
                                 Key({kVersion, "\"skin\"=dword:00000006", kApplication, kSecurity, kCaption})};
    ASSERT_EQ(stores[0].size(), stores[1].size());
    const QDateTime time(QDate(2020, 1, 1), QTime(0, 0));
    for (int load = 0; load < 200; ++load) {
        WriteStore(stores[load % 2]);
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        Settings settings;
        LoadSettings(settings);
        ASSERT_EQ(settings.skinIndex, load % 2 == 0 ? 5 : 6) << "load " << load;
    }
}

// Counts the folders made in a folder (inotify).
class FoldersMade {
public:
    explicit FoldersMade(const QString& folder)
    {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FoldersMade()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FoldersMade(const FoldersMade&) = delete;
    FoldersMade& operator=(const FoldersMade&) = delete;

    // A missing folder is watched by no one and has nothing made in it.
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                made_ += (event->mask & IN_ISDIR) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return made_;
    }

private:
    int fd_ = -1;
    int made_ = 0;
};

// A save and a start-up of their own: "saved and loaded", an error's text,
// or "held".
std::string SaveAndLoad()
{
    return InChild(
        [] {
            SaveSettings(kStored);
            Settings settings;
            LoadSettings(settings);
            return settings == kStored ? "saved and loaded" : "other settings";
        },
        false);
}

// Gives a folder the modification time of `secondsAgo`.
void Touch(const QString& folder, time_t secondsAgo)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - secondsAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

// A child process, killed (if it still lives) when the test ends.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    void Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// Another run stopped while QSettings holds the lock on its copy, and then
// killed there, holds no one: each operation takes its lock in a folder of
// its own. The killed run's folder is removed as a leftover, but only once
// no one holds it and it has not changed for a minute: never while its run
// lives, nor right after it was made.
TEST_F(SettingsStoreTest, ARunStoppedOrKilledHoldingItsLockHoldsNoOne)
{
    Child other(::fork());
    if (other.pid() == 0) {
        // The write of its copy meets the file-size limit once QSettings has
        // taken the lock, and the run stops there. (A long caption makes the
        // copy larger than the limit, the lock file is smaller.)
        struct sigaction stop {};
        stop.sa_handler = [](int) { ::raise(SIGSTOP); };
        ::sigaction(SIGXFSZ, &stop, nullptr);
        const rlimit small{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            SaveSettings(MakeSettings(1, false, 1, QByteArray(4096, 'z')));
        } catch (const RegistryError&) {
        }
        ::_exit(0);
    }
    ASSERT_GT(other.pid(), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(other.pid(), &status, WUNTRACED), other.pid());
    ASSERT_TRUE(WIFSTOPPED(status)) << "the other run's save did not stop";
    const QStringList folders = QDir(RuntimeFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QString folder = RuntimeFolder() + u'/' + folders[0];
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1) << "it holds no lock";

    Touch(folder, 120);
    EXPECT_EQ(SaveAndLoad(), "saved and loaded");
    EXPECT_TRUE(QFileInfo::exists(folder)) << "the folder of a run that lives was removed";

    other.Kill();
    Touch(folder, 0);
    EXPECT_EQ(SaveAndLoad(), "saved and loaded");
    EXPECT_TRUE(QFileInfo::exists(folder)) << "a folder was removed right after it was made";
    Touch(folder, 120);
    EXPECT_EQ(SaveAndLoad(), "saved and loaded");
    EXPECT_FALSE(QFileInfo::exists(folder)) << "a killed run's folder is left";
}

struct CopyFolderCase {
    const char* name;
    // What $XDG_RUNTIME_DIR holds, given the folder the fixture made for it:
    // its value (none: unset).
    std::function<std::optional<QByteArray>(const QString& folder)> make;
    bool usesIt;  // else the copies go to $TMPDIR
};

void Permit(const QString& folder, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
}

const CopyFolderCase kCopyFolderCases[] = {
    {"the player's own", [](const QString& folder) { return QFile::encodeName(folder); }, true},
    {"not set", [](const QString&) { return std::optional<QByteArray>(); }, false},
    {"a relative path", [](const QString&) { return std::optional<QByteArray>("run"); }, false},
    {"a missing folder",
     [](const QString& folder) {
         EXPECT_TRUE(QDir(folder).removeRecursively());
         return QFile::encodeName(folder);
     },
     false},
    {"a file",
     [](const QString& folder) {
         EXPECT_TRUE(QDir(folder).removeRecursively());
         QFile file(folder);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         return QFile::encodeName(folder);
     },
     false},
    // Anyone could take the copy's folder away and put their own in its place.
    {"a folder anyone may write",
     [](const QString& folder) {
         Permit(folder, 0777);
         return QFile::encodeName(folder);
     },
     false},
    // ... unless the sticky bit lets each remove only their own, as in /tmp.
    {"a folder anyone may write, sticky",
     [](const QString& folder) {
         Permit(folder, 01777);
         return QFile::encodeName(folder);
     },
     true},
    // Qt would read the copy's name as another.
    {"a name that is no UTF-8",
     [](const QString& folder) {
         QByteArray name = QFile::encodeName(folder) + "/\xff";
         EXPECT_EQ(::mkdir(name.constData(), 0700), 0);
         return name;
     },
     false},
    // Its owner could do the same. (Only root can give a folder away: other
    // players test a missing one again.)
    {"another user's folder",
     [](const QString& folder) {
         if (::geteuid() != 0)
             return QFile::encodeName(folder + QStringLiteral("/missing"));
         EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, static_cast<gid_t>(-1)), 0);
         return QFile::encodeName(folder);
     },
     false},
};

class CopyFolderTest : public SettingsStoreTest, public ::testing::WithParamInterface<CopyFolderCase> {};

// Start-up (writing the store, then reading it) and a save make their copies
// in $XDG_RUNTIME_DIR where no one else can touch them there, else in
// $TMPDIR, and leave nothing behind (see the fixture).
TEST_P(CopyFolderTest, CopiesGoWhereNoOneElseCanTouchThem)
{
    const CopyFolderCase& c = GetParam();
    const std::optional<QByteArray> runtime = c.make(RuntimeFolder());
    if (runtime)
        runtimeDir_.Set(*runtime);
    else
        runtimeDir_.Unset();
    FoldersMade inRuntime(RuntimeFolder());
    FoldersMade inTemporary(TemporaryFolder());

    for (int run = 0; run < 2; ++run) {
        Settings settings;
        LoadSettings(settings);
        EXPECT_EQ(settings, kDefaults);
    }
    SaveSettings(kStored);
    EXPECT_EQ(ReadStore(), Key({kApplication, kCaption, kSecurity, kSkin, kVersion}));

    // A copy for the first load, which writes the defaults (finding no file
    // to test), two for the second (the test, then the read), one for the
    // save.
    EXPECT_EQ(inRuntime.count(), c.usesIt ? 4 : 0);
    EXPECT_EQ(inTemporary.count(), c.usesIt ? 0 : 4);
    ::rmdir((QFile::encodeName(RuntimeFolder()) + "/\xff").constData());
    if (QFileInfo(RuntimeFolder()).isDir()) {
        Permit(RuntimeFolder(), 0700);
        EXPECT_EQ(::chown(QFile::encodeName(RuntimeFolder()).constData(), ::geteuid(), static_cast<gid_t>(-1)), 0);
    } else {
        QFile::remove(RuntimeFolder());
        ASSERT_TRUE(QDir().mkpath(RuntimeFolder()));
    }
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolders, CopyFolderTest, ::testing::ValuesIn(kCopyFolderCases), [](const auto& test) {
    std::string name;
    for (const char* c = test.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

}  // namespace
}  // namespace zyurven
