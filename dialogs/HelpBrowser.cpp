// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HelpBrowser.h"

#include "dialogs/ChmArchive.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace zyurven {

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

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!archive_ || url.scheme() != QLatin1String(kScheme))
        return {};
    const auto data = archive_->Read(url.path());
    if (!data)
        return {};
    if (type == QTextDocument::ImageResource) {
        QImage image;
        const QByteArray format = QFileInfo(url.path()).suffix().toLatin1();
        if (!image.loadFromData(*data, format.isEmpty() ? nullptr : format.constData()))
            image.loadFromData(*data);
        return image;
    }
    return *data;
}

void HelpBrowser::FollowLink(const QUrl& url)
{
    if (url.scheme() == QLatin1String(kScheme)) {
        setSource(url);
        return;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

}  // namespace zyurven
