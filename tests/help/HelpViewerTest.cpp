// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpFixture.h"

#include "board/Prompts.h"
#include "dialogs/HelpBrowser.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace zyurven {
namespace {

using namespace zyurven::testing;

// Message boxes that answer at once and remember what they showed.
class RecordingPrompts final : public Prompts {
public:
    struct Shown {
        QWidget* owner;
        QString text;
        std::optional<QString> caption;
        PromptIcon icon;
        PromptButtons buttons;
    };
    PromptAnswer Message(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                         PromptIcon icon, PromptButtons buttons) override
    {
        shown.append({owner, text, caption, icon, buttons});
        return PromptAnswer::Ok;
    }
    std::optional<QString> SaveFileName(QFileDialog&) override { return std::nullopt; }
    std::optional<QString> OpenFileName(QFileDialog&) override { return std::nullopt; }

    QList<Shown> shown;
};

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture = FixtureHelpFile();
        ASSERT_FALSE(fixture.isEmpty()) << "the fixture help file could not be built";
    }

    HelpWindow* OnlyWindow() const
    {
        const QList<HelpWindow*> windows = viewer.Windows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    static int CountPixels(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        }
        return count;
    }

    RecordingPrompts messages;
    HelpViewer viewer;
    QString fixture;
};

TEST_F(HelpViewerTest, SetUpMakesTheViewerAvailableUntilShutdown)
{
    EXPECT_FALSE(viewer.IsAvailable());
    viewer.SetUp();
    EXPECT_TRUE(viewer.IsAvailable());
    viewer.Shutdown();
    EXPECT_FALSE(viewer.IsAvailable());
    EXPECT_FALSE(viewer.ShowTopic(fixture, kFixtureRules));
    EXPECT_TRUE(viewer.Windows().isEmpty());
}

TEST_F(HelpViewerTest, OpensTheTopicOfEachContextNumber)
{
    viewer.SetUp();
    const struct {
        int context;
        const char* title;
        const char* text;
        const char* source;
    } topics[] = {
        {kFixtureRules, kFixtureRulesTitle, "Ходы и колода.", "chm:/rules.htm"},
        {kFixtureSettings, kFixtureSettingsTitle, "Обложки и защита.", "chm:/pages/settings.htm"},
    };
    for (const auto& topic : topics) {
        SCOPED_TRACE(topic.context);
        ASSERT_TRUE(viewer.ShowTopic(fixture, topic.context));
        HelpWindow* window = OnlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(kFixtureProjectTitle));
        EXPECT_EQ(window->Browser()->source(), QUrl(QString::fromUtf8(topic.source)));
        EXPECT_EQ(window->Browser()->documentTitle(), QString::fromUtf8(topic.title));
        EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8(topic.text)));
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(HelpViewerTest, OneWindowPerHelpFile)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureSettings));
    ASSERT_EQ(viewer.Windows().size(), 1);

    const QString copy = FixtureHelpFileCopy();
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_TRUE(viewer.ShowTopic(copy, kFixtureRules));
    EXPECT_EQ(viewer.Windows().size(), 2);
}

TEST_F(HelpViewerTest, TopicsThatCannotBeShownOpenNoWindow)
{
    viewer.SetUp();
    QTemporaryDir dir;
    const QString notChm = QDir(dir.path()).filePath(QStringLiteral("help.chm"));
    QFile file(notChm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no help file");
    file.close();

    const struct {
        QString path;
        int context;
    } cases[] = {
        {fixture, 999},   // not in the map
        {fixture, -1},
        {notChm, kFixtureRules},
        {QDir(dir.path()).filePath(QStringLiteral("missing.chm")), kFixtureRules},
        {QString(), kFixtureRules},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(viewer.ShowTopic(c.path, c.context)) << c.path.toStdString() << " " << c.context;
    }
    EXPECT_TRUE(viewer.Windows().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(HelpViewerTest, LinksLeadToOtherTopicsOfTheFile)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    HelpWindow* window = OnlyWindow();
    ASSERT_NE(window, nullptr);
    HelpBrowser* browser = window->Browser();

    // The first link of the rules page, chosen and followed with the keyboard.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("chm:/pages/settings.htm")));
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));

    // The settings page links back with a relative path ("../rules.htm").
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("chm:/rules.htm")));
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureRulesTitle));

    browser->backward();
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));
}

TEST_F(HelpViewerTest, PicturesComeFromTheFile)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    HelpWindow* window = OnlyWindow();
    ASSERT_NE(window, nullptr);

    const QVariant picture =
        window->Browser()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img/pic.png")));
    ASSERT_EQ(picture.userType(), QMetaType::QImage);
    EXPECT_EQ(picture.value<QImage>().size(), QSize(kPictureWidth, kPictureHeight));

    // Nothing outside the help file is read.
    EXPECT_FALSE(window->Browser()
                     ->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(fixture))
                     .isValid());

    // And the picture is on screen.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(CountPixels(shot, kPictureColour), kPictureWidth * kPictureHeight);
}

TEST_F(HelpViewerTest, HelpCommandReportsAMissingHelpFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("каталог"));
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("каталог/help.chm"));
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("каталог"));
    QWidget owner;

    // Whether or not the viewer is available, and also when the name is a folder.
    for (const bool setUp : {false, true}) {
        for (const QString& path : {missing, folder}) {
            messages.shown.clear();
            if (setUp)
                viewer.SetUp();
            viewer.SetHelpFile(path);
            viewer.ShowHelpCommand(&owner, kHelpTopicRules, messages);
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(messages.shown.front().owner, &owner);
            EXPECT_EQ(messages.shown.front().text,
                      QStringLiteral("Не удалось найти файл справки: ") + path);
            EXPECT_EQ(messages.shown.front().caption, std::nullopt);
            EXPECT_EQ(messages.shown.front().icon, PromptIcon::Error);
            EXPECT_EQ(messages.shown.front().buttons, PromptButtons::Ok);
            EXPECT_TRUE(viewer.Windows().isEmpty());
        }
    }
}

TEST_F(HelpViewerTest, HelpCommandLooksForTheFileAtEveryUse)
{
    viewer.SetUp();
    // The game may live in a folder with a Russian name.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Игры")));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Игры/help.chm"));
    viewer.SetHelpFile(path);
    QWidget dialog;

    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 1);

    ASSERT_TRUE(QFile::copy(fixture, path));
    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 1);
    ASSERT_NE(OnlyWindow(), nullptr);
    EXPECT_EQ(OnlyWindow()->Browser()->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));

    // A topic the file does not have: nothing visible, nothing reported.
    viewer.ShowHelpCommand(&dialog, 4242, messages);
    EXPECT_EQ(messages.shown.size(), 1);

    viewer.Shutdown();
    ASSERT_TRUE(QFile::remove(path));
    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_F(HelpViewerTest, WithoutTheLibraryHelpIsSilent)
{
    // A library that is not there, and one that lacks the functions.
    for (const char* name : {"libzyurven-no-such-library.so.1", "libm.so.6", ""}) {
        SCOPED_TRACE(name);
        viewer.SetUp(name);
        EXPECT_FALSE(viewer.IsAvailable());
        EXPECT_FALSE(viewer.ShowTopic(fixture, kFixtureRules));
        viewer.SetHelpFile(fixture);
        viewer.ShowHelpCommand(nullptr, kFixtureRules, messages);
        EXPECT_TRUE(viewer.Windows().isEmpty());
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

TEST_F(HelpViewerTest, ShutdownClosesEveryHelpWindow)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    ASSERT_TRUE(viewer.ShowTopic(FixtureHelpFileCopy(), kFixtureSettings));
    ASSERT_EQ(viewer.Windows().size(), 2);
    const QPointer<HelpWindow> first = viewer.Windows().at(0);
    const QPointer<HelpWindow> second = viewer.Windows().at(1);

    viewer.Shutdown();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(viewer.Windows().isEmpty());

    // The owner's end shuts the viewer down too.
    QPointer<HelpWindow> left;
    {
        HelpViewer owned;
        owned.SetUp();
        ASSERT_TRUE(owned.ShowTopic(fixture, kFixtureRules));
        left = owned.Windows().front();
    }
    EXPECT_TRUE(left.isNull());
}

TEST_F(HelpViewerTest, AWindowTheUserClosedIsForgotten)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    QPointer<HelpWindow> window = OnlyWindow();
    ASSERT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(viewer.Windows().isEmpty());

    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureSettings));
    EXPECT_NE(OnlyWindow(), nullptr);
}

TEST_F(HelpViewerTest, AnOpenHelpWindowDoesNotKeepTheProgramRunning)
{
    viewer.SetUp();
    QWidget game;
    game.show();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));

    // Closing the game window ends the event loop although help is still open.
    bool ended = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ended = false;
        QCoreApplication::quit();
    });
    guard.start(5000);
    QTimer::singleShot(0, &game, &QWidget::close);
    QApplication::exec();
    EXPECT_TRUE(ended);
}

TEST(HelpViewerPaths, DefaultHelpFileLiesBesideTheExecutable)
{
    EXPECT_EQ(HelpViewer::DefaultHelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/help.chm"));
}

}  // namespace
}  // namespace zyurven
