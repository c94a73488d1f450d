// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's own help file, as the build compiled it.

#include "HelpFixture.h"

#include "help/ChmArchive.h"
#include "help/ChmLibrary.h"
#include "help/HelpBrowser.h"
#include "help/HelpLayoutCheck.h"
#include "help/HelpPage.h"
#include "help/HelpViewer.h"
#include "help/HelpWindow.h"

#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace zyurven {
namespace {

// Each test loads the CHM library and opens the build's help file. A failed ASSERT in SetUp skips
// the test body, so the tests can use `archive` without checking it.
class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = ChmLibrary::Load(kChmLibraryName);
        ASSERT_NE(library, nullptr);
        archive = ChmArchive::Open(library, QStringLiteral(ZYURVEN_HELP_FILE));
        ASSERT_NE(archive, nullptr) << "cannot open " ZYURVEN_HELP_FILE;
    }

    // A path that cannot be read gives an empty string, so the callers' contains() checks fail
    // rather than touching an empty optional.
    QString Text(const QString& archivePath) const
    {
        return QString::fromUtf8(archive->Read(archivePath).value_or(QByteArray()));
    }

    std::shared_ptr<const ChmLibrary> library;
    std::shared_ptr<ChmArchive> archive;
};

// Each context number must lead to its topic path, and that page must hold the expected title tag;
// SCOPED_TRACE names the number when a check fails.
TEST_F(HelpFileTest, MapsTheRulesAndTheSettings)
{
    const struct {
        int context;
        const char* topic;
        const char* title;
    } topics[] = {
        {kHelpTopicRules, "/rules.htm", "<title>Правила пасьянса «Зюрвень»</title>"},
        {kHelpTopicSettings, "/settings.htm", "<title>Настройки программы</title>"},
    };
    for (const auto& topic : topics) {
        SCOPED_TRACE(topic.context);
        EXPECT_EQ(archive->TopicForContext(quint32(topic.context)), QString::fromUtf8(topic.topic));
        EXPECT_TRUE(Text(QString::fromUtf8(topic.topic)).contains(QString::fromUtf8(topic.title)));
    }
    EXPECT_EQ(archive->DefaultTopic(), QStringLiteral("/rules.htm"));
    EXPECT_EQ(archive->Title(), QStringLiteral("Пасьянс «Зюрвень» — справка"));
}

// Every page, picture and anchor that a topic refers to is in the file.
TEST_F(HelpFileTest, EveryLinkOfTheTopicsLeadsSomewhere)
{
    // Captures double-quoted href and src values only; single-quoted or unquoted attributes are
    // not seen.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const QString& page :
         {QStringLiteral("/rules.htm"), QStringLiteral("/settings.htm"), QStringLiteral("/assist.htm")}) {
        const QString html = Text(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        int links = 0;
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            // Resolving against "chm:" plus the page makes each link relative to that page.
            // "img/board.png" from "/rules.htm" gives the path "/img/board.png", and "#moves"
            // keeps "/rules.htm" with the fragment "moves". A link with a scheme of its own keeps
            // that scheme and fails the next check.
            const QUrl url = QUrl(QStringLiteral("chm:") + page).resolved(QUrl(match.captured(1)));
            SCOPED_TRACE((page + QStringLiteral(" -> ") + match.captured(1)).toStdString());
            ASSERT_EQ(url.scheme(), QStringLiteral("chm"));
            EXPECT_TRUE(archive->Contains(url.path()));
            // An anchor only counts as a name attribute in the target page.
            if (url.hasFragment()) {
                EXPECT_TRUE(Text(url.path()).contains(QStringLiteral("name=\"%1\"").arg(url.fragment())));
            }
            ++links;
        }
        // Each page needs more than three links, so a pattern that matched nothing cannot pass.
        EXPECT_GT(links, 3);
    }
}

// The checks take the game's own pages as they are: Qt builds the same
// document, style sheet and all, from a page after the check as from the page
// itself, and its numbers pass.
TEST_F(HelpFileTest, TheTopicsPassTheChecksUnchanged)
{
    HelpBrowser browser;
    browser.ShowArchiveTopic(archive, QStringLiteral("/rules.htm"));
    for (const QString& page :
         {QStringLiteral("/rules.htm"), QStringLiteral("/settings.htm"), QStringLiteral("/assist.htm")}) {
        SCOPED_TRACE(page.toStdString());
        const auto stored = archive->Read(page);
        ASSERT_TRUE(stored.has_value());
        const std::optional<help::Page> prepared = help::PreparePage(*stored);
        ASSERT_TRUE(prepared.has_value());
        // The stored bytes are decoded by the charset the page itself declares, as Qt would read
        // the page unchanged.
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*stored);
        const QString asStored = decoder.decode(*stored);

        // Both documents share a parent and a base URL, so only the HTML they are given differs.
        QTextDocument checked(&browser);
        QTextDocument original(&browser);
        for (QTextDocument* document : {&checked, &original})
            document->setBaseUrl(HelpBrowser::UrlFor(page));
        checked.setHtml(prepared->html);
        original.setHtml(asStored);
        // Equal written-out documents mean the rewrite lost nothing Qt keeps. The checked document
        // must also pass FitsLayout.
        EXPECT_EQ(checked.toHtml(), original.toHtml());
        EXPECT_TRUE(help::FitsLayout(checked));
    }
}

// Both topics pass their trial and show; the rules with their picture.
TEST_F(HelpFileTest, TheTopicsShowTheRulesWithTheBoardPicture)
{
    const auto data = archive->Read(QStringLiteral("/img/board.png"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(QImage::fromData(*data, "PNG").size(), QSize(660, 546));
    // And drawn at twice the size, for screens of other device-pixel ratios.
    const auto twice = archive->Read(QStringLiteral("/img/board@2x.png"));
    ASSERT_TRUE(twice.has_value());
    // Exactly twice 660 × 546.
    EXPECT_EQ(QImage::fromData(*twice, "PNG").size(), QSize(1320, 1092));

    HelpViewer viewer;
    viewer.SetUp();
    viewer.SetTrialProgram(QString::fromUtf8(testing::kTrialProgram));
    ASSERT_TRUE(viewer.ShowTopic(QStringLiteral(ZYURVEN_HELP_FILE), kHelpTopicSettings));
    // The first window's browser is taken once and watched for both topics, so the second
    // ShowTopic must show its page in that same window.
    HelpBrowser* browser = viewer.Windows().front()->Browser();
    // The page goes through the trial program first, so its title is only set after this wait.
    ASSERT_TRUE(testing::WaitForPage(browser));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Настройки программы"));

    ASSERT_TRUE(viewer.ShowTopic(QStringLiteral(ZYURVEN_HELP_FILE), kHelpTopicRules));
    ASSERT_TRUE(testing::WaitForPage(browser));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Правила пасьянса «Зюрвень»"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Колода и пять проходов")));
    // The page asks for its picture and its style sheet from the file.
    EXPECT_FALSE(
        browser->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("img/board.png"))).isNull());
}

}  // namespace
}  // namespace zyurven
