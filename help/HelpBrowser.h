// The page view of the help window: shows the topics of one help file and
// takes the pictures, style sheets and linked topics out of the same file.
// On a screen of another device-pixel ratio a picture comes from its larger
// twin in the file where there is one, drawn for the device pixels.
// Nothing else is ever read: addresses outside the help file (local files
// among them) show nothing.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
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

    // Style sheets one page may load, and their size.
    static constexpr int kMaxStyleSheets = 8;
    static constexpr qsizetype kMaxStyleSheetBytes = 64 * 1024;
    // The pixels of all pictures of one page.
    static constexpr qint64 kMaxPagePixels = qint64(16) << 20;

    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    // Shows the topic at `archivePath` of `archive`, which the browser keeps
    // for the pages and pictures that follow. The history starts afresh when
    // the archive is another one.
    void ShowArchiveTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath);

    const ChmArchive* Archive() const { return archive_.get(); }

    // Every address gets an answer here, empty when it lies outside the
    // help file, so that the text document never looks for it elsewhere.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    // Only addresses inside the help file are shown, always as HTML.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void FollowLink(const QUrl& url);
    // On a screen of another device-pixel ratio, the picture at `url` drawn
    // for its pixels from the larger one the help file holds beside it
    // ("name@2x.png" for "name.png", drawn at twice the size); null where
    // there is none, or at ratio 1.
    QImage LoadPicture(const QUrl& url);
    QString LoadPage(const QUrl& url, const std::optional<QByteArray>& stored);
    QString LoadStyleSheet(const std::optional<QByteArray>& stored);
    // Starts the budget of the page being shown, with `styleRules` rules
    // for the style sheets it loads.
    void ResetPageBudget(int styleRules);

    std::shared_ptr<ChmArchive> archive_;
    // What the page being shown may still load.
    qint64 pixelsLeft_ = 0;
    int styleSheetsLeft_ = 0;
    int styleRulesLeft_ = 0;
};

}  // namespace zyurven
