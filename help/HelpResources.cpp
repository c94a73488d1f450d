// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpResources.h"

#include "help/HelpImage.h"
#include "help/HelpTexts.h"

#include <QImage>
#include <QTextDocument>

namespace zyurven::help {

namespace {

// What a picture that cannot be shown becomes: one transparent pixel. A null
// image would not do: Qt's text layout then loads the picture's name as a
// file from the disk itself.
QImage NoPicture()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QUrl UrlFor(const QString& archivePath)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    QString path = archivePath;
    // "rules.htm#top" becomes path "/rules.htm" with fragment "top", giving "chm:/rules.htm#top";
    // the fragment is cut off before the leading slash is added.
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        url.setFragment(path.mid(hash + 1));
        path.truncate(hash);
    }
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url;
}

bool InHelpFile(const QUrl& url)
{
    return url.scheme() == QLatin1String(kScheme);
}

QString UnavailablePage()
{
    return QStringLiteral("<html><body><p>%1</p></body></html>")
        .arg(QString::fromUtf8(texts::kHelpPageUnavailable).toHtmlEscaped());
}

HelpResources::HelpResources(Reader reader) : reader_(std::move(reader))
{
    ResetPageBudget(0);
}

std::optional<QByteArray> HelpResources::Read(const QUrl& url) const
{
    // Without a reader, or for an address outside the help file, nothing is read, and the caller
    // gets no bytes.
    if (!reader_ || !InHelpFile(url))
        return std::nullopt;
    return reader_(url.path());
}

std::optional<Page> HelpResources::LoadPage(const QUrl& url)
{
    // The style rules are emptied first, so a refused page leaves none for style sheets; only an
    // accepted page restores them, to what its own sheets left.
    ResetPageBudget(0);
    const std::optional<QByteArray> stored = Read(url);
    if (!stored)
        return std::nullopt;
    std::optional<Page> page = PreparePage(*stored);
    if (page)
        ResetPageBudget(page->StyleRulesLeft());
    return page;
}

QVariant HelpResources::Load(int type, const QUrl& url, qreal ratio)
{
    switch (type) {
    case QTextDocument::HtmlResource: {
        const std::optional<Page> page = LoadPage(url);
        return page ? page->html : UnavailablePage();
    }
    case QTextDocument::ImageResource: {
        // The larger picture is tried first; the plain one is read only when there is no larger
        // one or it does not fit the page's remaining pixels.
        QImage image = LoadLargerPicture(url, ratio);
        if (image.isNull()) {
            const std::optional<QByteArray> stored = Read(url);
            image = stored ? DecodeImage(*stored, pixelsLeft_) : QImage();
        }
        return image.isNull() ? NoPicture() : image;
    }
    case QTextDocument::StyleSheetResource:
        return LoadStyleSheet(Read(url));
    default:
        return QString();
    }
}

QImage HelpResources::LoadLargerPicture(const QUrl& url, qreal ratio)
{
    if (ratio == 1 || !InHelpFile(url))
        return {};
    const QString path = url.path();
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= path.lastIndexOf(u'/'))
        return {};
    QUrl larger = url;
    larger.setPath(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
    const std::optional<QByteArray> stored = Read(larger);
    if (!stored)
        return {};
    QImage twice = DecodeImage(*stored, pixelsLeft_);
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
    // With the ratio set, the layout draws the picture at device size divided by ratio, its own
    // size.
    twice.setDevicePixelRatio(ratio);
    return twice;
}

QString HelpResources::LoadStyleSheet(const std::optional<QByteArray>& stored)
{
    if (!stored || stored->size() > kMaxStyleSheetBytes || styleSheetsLeft_ <= 0)
        return QString();
    // The sheet takes one of the page's places before its rules are counted, so a sheet refused
    // for too many rules still uses one; an unreadable or oversized sheet does not.
    --styleSheetsLeft_;
    QString css = QString::fromUtf8(*stored);
    const int rules = StyleRuleCount(css);
    if (rules > styleRulesLeft_)
        return QString();
    styleRulesLeft_ -= rules;
    return css;
}

void HelpResources::ResetPageBudget(int styleRules)
{
    pixelsLeft_ = kMaxPagePixels;
    styleSheetsLeft_ = kMaxStyleSheets;
    styleRulesLeft_ = styleRules;
}

}  // namespace zyurven::help
