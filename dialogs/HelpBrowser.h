// The page view of the help window: shows the topics of one help file and
// takes the pictures and linked topics out of the same file.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

#include <memory>

namespace zyurven {

class ChmArchive;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    // The scheme of the addresses of files inside the help file: the topic
    // "/rules.htm" is shown as "chm:/rules.htm".
    static constexpr const char* kScheme = "chm";
    static QUrl UrlFor(const QString& archivePath);

    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    // Shows the topic at `archivePath` of `archive`, which the browser keeps
    // for the pages and pictures that follow. The history starts afresh when
    // the archive is another one.
    void ShowArchiveTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath);

    const ChmArchive* Archive() const { return archive_.get(); }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& url);

    std::shared_ptr<ChmArchive> archive_;
};

}  // namespace zyurven
