// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings store on its file: what start-up makes of each kind of stored
// key, what a save leaves behind, and saves that fail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/RegistryFormat.h"
#include "persist/SettingsStore.h"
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

// Each test gets its own XDG_CONFIG_HOME, hence its own store file.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        UseConfigHome(dir_.path());
    }

    void TearDown() override
    {
        if (hadConfigHome_)
            qputenv("XDG_CONFIG_HOME", oldConfigHome_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    void UseConfigHome(const QString& path)
    {
        home_ = path;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));
    }

    QString StorePath() const { return home_ + QStringLiteral("/Quorvane/Zyurven.reg"); }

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

private:
    bool hadConfigHome_ = false;
    QByteArray oldConfigHome_;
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
    // QSettings would wait for such a lock for ever: the store cannot be written.
    {"a folder named Zyurven.reg.lock and no store",
     [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".lock"))); }, Outcome::Fails, kDefaults,
     [](const QString& path) { EXPECT_FALSE(QFileInfo::exists(path)); }},
    {"a FIFO named Zyurven.reg.lock beside an old store",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(Key({kSkin, kApplication, kSecurity, kCaption}));
         ASSERT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral(".lock")).constData(), 0600), 0);
     },
     Outcome::Fails},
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
        // A parse of its own: a second QSettings in this process would be
        // served from the cache.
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
        // A long caption makes the new file far larger than the lock file
        // QSettings writes first, so it is the new file's write that fails.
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
