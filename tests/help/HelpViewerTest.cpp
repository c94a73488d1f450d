// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmBuilder.h"
#include "HelpFixture.h"
#include "HostilePages.h"

#include "help/HelpBrowser.h"
#include "help/HelpPage.h"
#include "help/HelpTexts.h"
#include "help/HelpViewer.h"
#include "help/HelpWindow.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zyurven {
namespace {

using namespace zyurven::testing;

// Message boxes that answer at once and remember what they showed.
class RecordingPrompts final : public Prompts {
public:
    // One Message call as it arrived, kept so tests can check its owner, text, caption, icon and
    // buttons.
    struct Shown {
        QWidget* owner;
        QString text;
        std::optional<QString> caption;
        PromptIcon icon;
        PromptButtons buttons;
    };
    // Records the call and answers Ok at once, so no dialog ever waits for a user.
    PromptAnswer Message(QWidget* owner, const QString& text, const std::optional<QString>& caption, PromptIcon icon,
                         PromptButtons buttons) override
    {
        shown.append({owner, text, caption, icon, buttons});
        return PromptAnswer::Ok;
    }
    // File dialogs answer as if cancelled.
    std::optional<QString> SaveFileName(QFileDialog&) override { return std::nullopt; }
    std::optional<QString> OpenFileName(QFileDialog&) override { return std::nullopt; }

    QList<Shown> shown;
};

class HelpViewerTest : public ::testing::Test {
protected:
    // Builds the fixture help file and names the trial program, but leaves the viewer not set up:
    // each test calls SetUp itself, and some check the state before it first.
    void SetUp() override
    {
        fixture = FixtureHelpFile();
        ASSERT_FALSE(fixture.isEmpty()) << "the fixture help file could not be built";
        viewer.SetTrialProgram(QString::fromUtf8(kTrialProgram));
    }

    // The only help window, once its page has come out of its trial.
    HelpWindow* ShownWindow() const
    {
        // Null unless exactly one help window exists and WaitForPage sees its page come out of the
        // trial.
        HelpWindow* window = OnlyWindow();
        return window != nullptr && WaitForPage(window->Browser()) ? window : nullptr;
    }

    HelpWindow* OnlyWindow() const
    {
        const QList<HelpWindow*> windows = viewer.Windows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // Counts only pixels exactly equal to colour; edges blended by scaling or smoothing do not
    // count, which callers allow for in their thresholds.
    static int CountPixels(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        }
        return count;
    }

    // A help file of uncompressed pages, written into `dir`.
    static QString WriteHelpFile(const QTemporaryDir& dir, const QList<std::pair<QByteArray, QByteArray>>& files,
                                 const QMap<quint32, QByteArray>& contextMap)
    {
        // The file is always named help.chm inside dir, so each directory holds at most one; an
        // empty path means opening or writing failed, and callers assert on it.
        QString path = QDir(dir.path()).filePath(QStringLiteral("help.chm"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(BuildChmFiles(files, contextMap)) < 0)
            return {};
        return path;
    }

    static QByteArray Png(const QColor& colour)
    {
        // A solid picture of kPictureWidth by kPictureHeight; RGB32 has no alpha channel, so the
        // colour is not blended with anything behind it.
        QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    RecordingPrompts messages;
    HelpViewer viewer;
    QString fixture;
};

TEST_F(HelpViewerTest, SetUpMakesTheViewerAvailableUntilShutdown)
{
    // Before SetUp the viewer is unavailable, and after Shutdown it is again; ShowTopic then fails
    // without making a window.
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
    // Each context number opens its own mapped page in a top-level window with no parent, titled
    // after the help project, with a chm: source; no message is shown for any of them.
    for (const auto& topic : topics) {
        SCOPED_TRACE(topic.context);
        ASSERT_TRUE(viewer.ShowTopic(fixture, topic.context));
        HelpWindow* window = ShownWindow();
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
    // Two topics of the same file reuse its one window.
    ASSERT_EQ(viewer.Windows().size(), 1);

    // A copy with the same bytes under another path gets a window of its own, so windows follow
    // the path rather than the contents.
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

    // An unmapped number, a negative one, a file without the format of a help file, a missing file
    // and an empty path; ShowTopic answers false for each and, unlike the help command, shows no
    // message.
    const struct {
        QString path;
        int context;
    } cases[] = {
        {fixture, 999},  // not in the map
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
    HelpWindow* window = ShownWindow();
    ASSERT_NE(window, nullptr);
    HelpBrowser* browser = window->Browser();

    // The first link of the rules page, chosen and followed with the keyboard.
    QTest::keyClick(browser, Qt::Key_Tab);
    // Return follows the link that Tab focused; the source changes at once, but the page itself
    // waits for its trial, so WaitForPage comes before its title is read.
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("chm:/pages/settings.htm")));
    ASSERT_TRUE(WaitForPage(browser));
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));

    // The settings page links back with a relative path ("../rules.htm").
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("chm:/rules.htm")));
    // The rules have passed their trial already and show at once; so does
    // every page of the history.
    EXPECT_FALSE(browser->IsWaitingForTrial());
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureRulesTitle));

    browser->backward();
    EXPECT_FALSE(browser->IsWaitingForTrial());
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));
    browser->forward();
    EXPECT_FALSE(browser->IsWaitingForTrial());
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(kFixtureRulesTitle));
}

TEST_F(HelpViewerTest, PicturesComeFromTheFile)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    HelpWindow* window = ShownWindow();
    ASSERT_NE(window, nullptr);

    // A relative image URL is resolved inside the help file, from the location of the page shown.
    const QVariant picture = window->Browser()->loadResource(QTextDocument::ImageResource,
                                                             QUrl(QStringLiteral("img/pic.png")));
    ASSERT_EQ(picture.userType(), QMetaType::QImage);
    EXPECT_EQ(picture.value<QImage>().size(), QSize(kPictureWidth, kPictureHeight));

    // Nothing outside the help file is read: the answer is an empty picture.
    EXPECT_EQ(window->Browser()
                  ->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(fixture))
                  .value<QImage>()
                  .size(),
              QSize(1, 1));

    // And the picture is on screen.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At least one whole picture's worth of exactly that colour, so the picture was drawn at full
    // size and not merely loaded.
    EXPECT_GE(CountPixels(shot, kPictureColour), kPictureWidth * kPictureHeight);
}

// A picture with a larger twin beside it in the file (name@2x.png): at ratio
// 1 the picture itself; on a screen of another ratio (this test's second run,
// on a screen of ratio 1.5) the twin scaled to the picture's size times the
// ratio, drawn for the device pixels.
TEST_F(HelpViewerTest, OnOtherRatiosAPictureComesFromItsLargerTwin)
{
    // The twin is blue, unlike kPictureColour, so the colour at (5, 5) tells which of the two
    // files was used.
    const QColor blue(0, 0, 255);
    QImage twice(2 * kPictureWidth, 2 * kPictureHeight, QImage::Format_RGB32);
    twice.fill(blue);
    QByteArray twicePng;
    QBuffer buffer(&twicePng);
    buffer.open(QIODevice::WriteOnly);
    twice.save(&buffer, "PNG");
    QTemporaryDir dir;
    const QString path = WriteHelpFile(dir,
                                       {{"/pic.htm",
                                         "<html><body><p>Картинка</p><img src=\"img/pic.png\" width=40 "
                                         "height=30></body></html>"},
                                        {"/img/pic.png", Png(kPictureColour)},
                                        {"/img/pic@2x.png", twicePng}},
                                       {{1001, "/pic.htm"}});
    ASSERT_FALSE(path.isEmpty());
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(path, 1001));
    HelpWindow* window = ShownWindow();
    ASSERT_NE(window, nullptr);
    const qreal ratio = window->Browser()->viewport()->devicePixelRatioF();
    const QImage picture = window->Browser()
                               ->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img/pic.png")))
                               .value<QImage>();
    if (ratio == 1) {
        EXPECT_EQ(picture.size(), QSize(kPictureWidth, kPictureHeight));
        EXPECT_EQ(picture.pixelColor(5, 5), kPictureColour);
        return;
    }
    // The size is the picture's own times the ratio, rounded by toSize: at ratio 1.5 a 40 by 30
    // picture would come back as 60 by 45, marked with ratio 1.5 so that it covers 40 by 30
    // logical pixels.
    EXPECT_EQ(picture.size(), (QSizeF(kPictureWidth, kPictureHeight) * ratio).toSize());
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.pixelColor(5, 5), blue);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The factor 0.9 allows for edge pixels blended by the scaling to the device size.
    EXPECT_GE(CountPixels(shot, blue), kPictureWidth * kPictureHeight * ratio * ratio * 0.9);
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
        // A missing file and a folder of that name each give one error prompt owned by the
        // caller's widget, with the path appended, no caption and an Ok button, and open no
        // window; this holds both before and after SetUp.
        for (const QString& path : {missing, folder}) {
            messages.shown.clear();
            if (setUp)
                viewer.SetUp();
            viewer.SetHelpFile(path);
            viewer.ShowHelpCommand(&owner, kHelpTopicRules, messages);
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(messages.shown.front().owner, &owner);
            EXPECT_EQ(messages.shown.front().text, QStringLiteral("Не удалось найти файл справки: ") + path);
            EXPECT_EQ(messages.shown.front().caption, std::nullopt);
            EXPECT_EQ(messages.shown.front().icon, PromptIcon::Error);
            EXPECT_EQ(messages.shown.front().buttons, PromptButtons::Ok);
            EXPECT_TRUE(viewer.Windows().isEmpty());
        }
    }
}

// Only a regular file counts as the help file; whatever else bears its name
// is reported as missing at once, never opened and waited on. (The test's
// time limit catches a wait.)
TEST_F(HelpViewerTest, HelpCommandTakesOnlyARegularFile)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // A FIFO, a link to /dev/zero, a link to the FIFO, a copy of the fixture and a link to that
    // copy: reading the first three would block or never reach an end.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("fifo")), folder.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::copy(fixture, folder.filePath(QStringLiteral("help.chm"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("help.chm")), folder.filePath(QStringLiteral("good"))));
    viewer.SetUp();
    QWidget owner;
    const struct {
        QString path;
        bool shown;
    } cases[] = {
        {folder.filePath(QStringLiteral("fifo")), false}, {folder.filePath(QStringLiteral("zero")), false},
        {folder.filePath(QStringLiteral("link")), false}, {QStringLiteral("/dev/null"), false},
        {folder.filePath(QStringLiteral("good")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.shown.clear();
        viewer.SetHelpFile(c.path);
        viewer.ShowHelpCommand(&owner, kFixtureRules, messages);
        // Only the link to the regular copy opens a window, so links are followed and the type of
        // what they reach decides; /dev/null, a character device, is refused like the rest.
        EXPECT_EQ(viewer.Windows().size(), c.shown ? 1 : 0);
        ASSERT_EQ(messages.shown.size(), c.shown ? 0 : 1);
        if (!c.shown) {
            EXPECT_EQ(messages.shown.front().text, QStringLiteral("Не удалось найти файл справки: ") + c.path);
        }
        // Opened by name, the same files show nothing.
        EXPECT_EQ(viewer.ShowTopic(c.path, kFixtureRules), c.shown);
    }
}

// A page the help window must not take (nested too deep, too large, with
// numbers its layout cannot take) is replaced by the help's own error text;
// the window stays usable.
TEST_F(HelpViewerTest, RefusedPagesShowTheErrorTextInTheirPlace)
{
    const QByteArray fine = "<html><head><title>Хорошая</title></head><body><p>Хорошая страница</p>"
                            "<p><a href=\"deep.htm\">Вглубь</a></p></body></html>";
    // Three thousand nested tables.
    const QByteArray deep = QByteArray("<html><body>") + QByteArray("<table><tr><td>").repeated(3000) + "глубоко";
    // Three bytes of "<p>" plus kMaxPageBytes more, so the page is three bytes over the size
    // limit.
    const QByteArray large = QByteArray("<p>") + QByteArray(help::kMaxPageBytes, 'x');
    // Thirty thousand bold tags, none of them closed.
    const QByteArray unclosed = QByteArray("<b>").repeated(30000) + "жирно";
    // A cell padding of one billion.
    const QByteArray padded = "<table cellpadding=1000000000><tr><td>набивка</td></tr></table>";
    QTemporaryDir dir;
    const QString path = WriteHelpFile(
        dir,
        {{"/fine.htm", fine},
         {"/deep.htm", deep},
         {"/large.htm", large},
         {"/unclosed.htm", unclosed},
         {"/padded.htm", padded}},
        {{1, "/fine.htm"}, {2, "/deep.htm"}, {3, "/large.htm"}, {4, "/unclosed.htm"}, {5, "/padded.htm"}});
    ASSERT_FALSE(path.isEmpty());
    viewer.SetUp();
    const QString refused = QString::fromUtf8(texts::kHelpPageUnavailable);

    const struct {
        quint32 context;
        const char* shows;
    } cases[] = {{1, "Хорошая страница"}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        ASSERT_TRUE(viewer.ShowTopic(path, int(c.context)));
        HelpWindow* window = ShownWindow();
        ASSERT_NE(window, nullptr);
        const QString text = window->Browser()->toPlainText();
        // The error text shows exactly for the refused pages, and the fine page shows its own text
        // instead.
        EXPECT_EQ(text.contains(refused), c.shows == nullptr) << text.left(200).toStdString();
        if (c.shows) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows)));
        }
        EXPECT_FALSE(window->grab().isNull());  // laid out and drawn
    }

    // Followed from a link, the same; and back again.
    ASSERT_TRUE(viewer.ShowTopic(path, 1));
    ASSERT_NE(ShownWindow(), nullptr);
    // The fine page's only link goes to deep.htm; followed, that page too shows the error text
    // after its trial, and going back brings the fine page again.
    HelpBrowser* browser = OnlyWindow()->Browser();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("chm:/deep.htm")));
    ASSERT_TRUE(WaitForPage(browser));
    EXPECT_TRUE(browser->toPlainText().contains(refused));
    browser->backward();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Хорошая страница")));
}

// Pages that pass every check of a page and yet kept Qt's rich text busy for
// seconds to minutes, the window frozen and the game with it: the window now
// lays a page out only after its trial in a process of its own, whose budget
// ends the trial of each of these. Meanwhile the event loop goes on; then the
// error text stands in the page's place.
TEST_F(HelpViewerTest, PagesThatHoldQtsRichTextAreRefusedWhileTheWindowGoesOn)
{
    const QString refused = QString::fromUtf8(texts::kHelpPageUnavailable);
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.what);
        // Each page gets its own temporary file and a freshly set up viewer; the Shutdown at the
        // end of the round closes its window, so OnlyWindow finds the new one next time.
        QTemporaryDir dir;
        QList<std::pair<QByteArray, QByteArray>> files = HostileFiles();
        files.append({"/page.htm", page.page});
        const QString path = WriteHelpFile(dir, files, {{1001, "/page.htm"}});
        ASSERT_FALSE(path.isEmpty());
        viewer.SetUp();
        ASSERT_TRUE(viewer.ShowTopic(path, 1001));
        HelpWindow* window = OnlyWindow();
        ASSERT_NE(window, nullptr);
        HelpBrowser* browser = window->Browser();
        // Nothing of the page has been laid out yet.
        EXPECT_TRUE(browser->IsWaitingForTrial());
        EXPECT_TRUE(browser->toPlainText().isEmpty());

        // A 10 ms timer counts its ticks while WaitForPage runs; at least one tick shows the event
        // loop kept turning during the trial instead of being held by the layout.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        ASSERT_TRUE(WaitForPage(browser));
        EXPECT_GT(ticks, 0);
        EXPECT_TRUE(browser->toPlainText().contains(refused)) << browser->toPlainText().left(100).toStdString();
        viewer.Shutdown();
    }
}

// Ctrl and the wheel make the text larger or smaller only within the steps
// that the trial of each page covers.
TEST_F(HelpViewerTest, TheTextGrowsOnlyAsFarAsTheTrialWent)
{
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(fixture, kFixtureRules));
    HelpWindow* window = ShownWindow();
    ASSERT_NE(window, nullptr);
    HelpBrowser* browser = window->Browser();
    // The starting point size; it must exceed kMaxZoomOut so that the smallest allowed size stays
    // positive.
    const double normal = browser->document()->defaultFont().pointSizeF();
    ASSERT_GT(normal, HelpBrowser::kMaxZoomOut);
    // Sends one Ctrl wheel event of 120 units, one notch, per step to the viewport, upward for
    // positive counts and downward for negative ones, and returns the resulting default point
    // size.
    const auto turn = [browser](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            const QPoint step(0, notches > 0 ? 120 : -120);
            const QPointF at(10, 10);
            QWheelEvent wheel(at, browser->viewport()->mapToGlobal(at), QPoint(), step, Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(browser->viewport(), &wheel);
        }
        return browser->document()->defaultFont().pointSizeF();
    };
    // Three notches up add three points, one point per notch.
    EXPECT_EQ(turn(3), normal + 3);
    // Twenty more stop at kMaxZoomIn above normal instead of going on.
    EXPECT_EQ(turn(20), normal + HelpBrowser::kMaxZoomIn);
    // Forty down stop at kMaxZoomOut below normal; kMaxZoomOut notches up from there return
    // exactly to normal, so the limits do not shift the scale.
    EXPECT_EQ(turn(-40), normal - HelpBrowser::kMaxZoomOut);
    EXPECT_EQ(turn(HelpBrowser::kMaxZoomOut), normal);
}

// Pictures and style sheets named by a page are taken from the help file
// only: local files (by URL or by path), data and web addresses show
// nothing, and a FIFO named by a page is never opened.
TEST_F(HelpViewerTest, NothingOutsideTheHelpFileIsRead)
{
    // Outside the help file: a red picture, a style sheet that paints red, and a FIFO named like
    // each; opening a FIFO for reading with no writer blocks, so any attempt would stall the test.
    QTemporaryDir outside;
    const QDir folder(outside.path());
    const QColor red(255, 0, 0);
    QFile picture(folder.filePath(QStringLiteral("red.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(Png(red));
    picture.close();
    QFile css(folder.filePath(QStringLiteral("red.css")));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("body { background-color: #ff0000; } p { background-color: #ff0000; }");
    css.close();
    for (const char* fifo : {"fifo.png", "fifo.css"})
        ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QString::fromLatin1(fifo))).constData(), 0600), 0);

    const QByteArray redPath = QFile::encodeName(folder.filePath(QStringLiteral("red.png")));
    const QByteArray redUrl = QUrl::fromLocalFile(folder.filePath(QStringLiteral("red.png"))).toEncoded();
    const QByteArray cssUrl = QUrl::fromLocalFile(folder.filePath(QStringLiteral("red.css"))).toEncoded();
    const QByteArray fifoPath = QFile::encodeName(folder.filePath(QStringLiteral("fifo.png")));
    const QByteArray fifoCss = QUrl::fromLocalFile(folder.filePath(QStringLiteral("fifo.css"))).toEncoded();
    // The page reaches for the outside files every way it can: linked and imported style sheets,
    // images by file URL, by plain path, by a climbing relative path, by FIFO path and FIFO URL,
    // an inline data URL, a web address, a missing name, a background image, a table background
    // and a link.
    const QByteArray page = "<html><head><title>Снаружи</title>"
                            "<link rel=\"stylesheet\" href=\"" +
        cssUrl + "\"><link rel=\"stylesheet\" href=\"" + fifoCss +
        "\">"
        "<style>@import url(" +
        cssUrl +
        ");</style></head><body><p>Только из справки</p>"
        "<img src=\"" +
        redUrl + "\" width=40 height=30><img src=\"" + redPath +
        "\">"
        "<img src=\"../../../../../../../../.." +
        redPath + "\"><img src=\"" + fifoPath +
        "\">"
        "<img src=\"file://" +
        fifoPath + "\"><img src=\"data:image/png;base64," + Png(red).toBase64() +
        "\">"
        "<img src=\"http://127.0.0.1:9/red.png\"><img src=\"missing.png\">"
        "<p style=\"background-image: url(" +
        redUrl +
        ")\">фон</p>"
        "<table background=\"" +
        redUrl +
        "\"><tr><td>таблица</td></tr></table>"
        "<p><a href=\"" +
        redUrl + "\">файл</a></p></body></html>";
    QTemporaryDir dir;
    const QString path = WriteHelpFile(dir, {{"/outside.htm", page}}, {{1001, "/outside.htm"}});
    ASSERT_FALSE(path.isEmpty());
    viewer.SetUp();
    ASSERT_TRUE(viewer.ShowTopic(path, 1001));
    HelpWindow* window = ShownWindow();
    ASSERT_NE(window, nullptr);
    HelpBrowser* browser = window->Browser();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Только из справки")));

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Not one red pixel in the whole window shows that none of those routes delivered anything.
    EXPECT_EQ(CountPixels(shot, red), 0);

    // A link to a local file is not followed either.
    const QUrl before = browser->source();
    // Both a link click, emitted directly, and an explicit setSource to the local file leave the
    // source where it was.
    emit browser->anchorClicked(QUrl::fromEncoded(redUrl));
    EXPECT_EQ(browser->source(), before);
    browser->setSource(QUrl::fromEncoded(redUrl));
    EXPECT_EQ(browser->source(), before);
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

    // The file does not exist yet: one prompt.
    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 1);

    // Once the file appears at the same path, the next command opens it without a new prompt, so
    // the file is looked for at each call rather than once.
    ASSERT_TRUE(QFile::copy(fixture, path));
    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 1);
    ASSERT_NE(ShownWindow(), nullptr);
    EXPECT_EQ(OnlyWindow()->Browser()->documentTitle(), QString::fromUtf8(kFixtureSettingsTitle));

    // A topic the file does not have: nothing visible, nothing reported.
    viewer.ShowHelpCommand(&dialog, 4242, messages);
    EXPECT_EQ(messages.shown.size(), 1);

    // After Shutdown and the file's removal, the missing file is reported again, as it was earlier
    // for a viewer that was not set up.
    viewer.Shutdown();
    ASSERT_TRUE(QFile::remove(path));
    viewer.ShowHelpCommand(&dialog, kHelpTopicSettings, messages);
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_F(HelpViewerTest, WithoutTheLibraryHelpIsSilent)
{
    // A library that is not there, and one that lacks the functions.
    for (const char* name : {"libzyurven-no-such-library.so.1", "libm.so.6", ""}) {
        // A missing library, a real one without the needed functions, and an empty name all leave
        // the viewer unavailable; the help command then shows neither window nor prompt, as the
        // file itself is present.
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
    // A QPointer turns null when its window is deleted, so these show that Shutdown destroys the
    // windows rather than hiding them.
    const QPointer<HelpWindow> first = viewer.Windows().at(0);
    const QPointer<HelpWindow> second = viewer.Windows().at(1);

    viewer.Shutdown();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(viewer.Windows().isEmpty());

    // The owner's end shuts the viewer down too.
    QPointer<HelpWindow> left;
    {
        // A viewer going out of scope does the same: its end deletes its windows.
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
    // close() must succeed; the window goes through a deferred delete, which sendPostedEvents
    // carries out, after which the viewer no longer lists it.
    ASSERT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(viewer.Windows().isEmpty());

    // A new topic afterwards opens a fresh window.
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
    // A 5 s single-shot guard ends the loop and marks failure if closing the game does not;
    // singleShot(0) closes the game once exec is running, so the loop must end with the help
    // window still open.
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
    // The default is help.chm in the executable's own folder, joined with a slash.
    EXPECT_EQ(HelpViewer::DefaultHelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/help.chm"));
}

}  // namespace
}  // namespace zyurven
