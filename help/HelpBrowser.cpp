// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpBrowser.h"

#include "help/ChmArchive.h"
#include "help/HelpImage.h"
#include "help/HelpLayoutCheck.h"
#include "help/HelpPage.h"
#include "help/HelpTexts.h"

#include <QDesktopServices>
#include <QImage>
#include <QTextDocument>

namespace zyurven {

namespace {

bool InHelpFile(const QUrl& url)
{
    return url.scheme() == QLatin1String(HelpBrowser::kScheme);
}

// What a picture that cannot be shown becomes: one transparent pixel. A null
// image would not do: Qt's text layout then loads the picture's name as a
// file from the disk itself.
QImage NoPicture()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QString UnavailablePage()
{
    return QStringLiteral("<html><body><p>%1</p></body></html>")
        .arg(QString::fromUtf8(texts::kHelpPageUnavailable).toHtmlEscaped());
}

}  // namespace

QUrl HelpBrowser::UrlFor(const QString& archivePath)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    QString path = archivePath;
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        url.setFragment(path.mid(hash + 1));
        path.truncate(hash);
    }
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed here, so that only the help file's own pages open
    // inside the window and web or mail links go to the desktop.
    setOpenLinks(false);
    document()->setDocumentMargin(14);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
    ResetPageBudget(0);
}

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::ShowArchiveTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath)
{
    const bool anotherFile = archive != archive_;
    archive_ = std::move(archive);
    setSource(UrlFor(archivePath));
    if (anotherFile) {
        // The same address may have been showing from the file as it was
        // before: read the page again from the file just opened.
        reload();
        clearHistory();
    }
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!InHelpFile(url))
        return;
    QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    std::optional<QByteArray> stored;
    if (archive_ && InHelpFile(url))
        stored = archive_->Read(url.path());
    switch (type) {
    case QTextDocument::HtmlResource:
        return LoadPage(url, stored);
    case QTextDocument::ImageResource: {
        QImage image = LoadPicture(url);
        if (image.isNull() && stored)
            image = help::DecodeImage(*stored, pixelsLeft_);
        return image.isNull() ? NoPicture() : image;
    }
    case QTextDocument::StyleSheetResource:
        return LoadStyleSheet(stored);
    default:
        return QString();
    }
}

QImage HelpBrowser::LoadPicture(const QUrl& url)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    if (ratio == 1 || !archive_ || !InHelpFile(url))
        return {};
    const QString path = url.path();
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= path.lastIndexOf(u'/'))
        return {};
    const std::optional<QByteArray> stored = archive_->Read(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
    if (!stored)
        return {};
    QImage twice = help::DecodeImage(*stored, pixelsLeft_);
    if (twice.isNull())
        return {};
    // Drawn for this screen's pixels: the picture's own size (half the
    // larger one's) times the ratio, scaled smoothly, within the page's
    // budget of pixels.
    const QSize device = (QSizeF(twice.size()) / 2 * ratio).toSize().expandedTo(QSize(1, 1));
    if (device != twice.size()) {
        const qint64 pixels = qint64(device.width()) * device.height();
        if (pixels > pixelsLeft_)
            return {};
        pixelsLeft_ -= pixels;
        twice = twice.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    twice.setDevicePixelRatio(ratio);
    return twice;
}

QString HelpBrowser::LoadPage(const QUrl& url, const std::optional<QByteArray>& stored)
{
    ResetPageBudget(0);
    if (!stored)
        return UnavailablePage();
    const std::optional<help::Page> page = help::PreparePage(*stored);
    if (!page)
        return UnavailablePage();
    ResetPageBudget(page->StyleRulesLeft());
    {
        // Parsed once on its own, with its style sheets, to see the numbers
        // the layout would have to take before anything is laid out.
        QTextDocument trial(this);
        trial.setBaseUrl(url);
        trial.setDefaultFont(document()->defaultFont());
        trial.setDefaultStyleSheet(document()->defaultStyleSheet());
        trial.setHtml(page->html);
        if (!help::FitsLayout(trial))
            return UnavailablePage();
    }
    ResetPageBudget(page->StyleRulesLeft());
    return page->html;
}

QString HelpBrowser::LoadStyleSheet(const std::optional<QByteArray>& stored)
{
    if (!stored || stored->size() > kMaxStyleSheetBytes || styleSheetsLeft_ <= 0)
        return QString();
    --styleSheetsLeft_;
    QString css = QString::fromUtf8(*stored);
    const int rules = help::StyleRuleCount(css);
    if (rules > styleRulesLeft_)
        return QString();
    styleRulesLeft_ -= rules;
    return css;
}

void HelpBrowser::ResetPageBudget(int styleRules)
{
    pixelsLeft_ = kMaxPagePixels;
    styleSheetsLeft_ = kMaxStyleSheets;
    styleRulesLeft_ = styleRules;
}

void HelpBrowser::FollowLink(const QUrl& url)
{
    if (InHelpFile(url)) {
        setSource(url);
        return;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

}  // namespace zyurven
