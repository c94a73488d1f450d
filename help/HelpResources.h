// What a help page is shown with: the page itself, checked and rewritten
// (help/HelpPage.h), and the pictures and style sheets it names, read from
// the help file and from nowhere else, within what one page may load. The
// help window and the trial of a page (help/HelpPageTrial.h) both load
// through here, so that the trial lays out the very page the window shows.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/HelpPage.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

namespace zyurven::help {

// The scheme of the addresses of files inside the help file: the topic
// "/rules.htm" is shown as "chm:/rules.htm".
inline constexpr const char* kScheme = "chm";
QUrl UrlFor(const QString& archivePath);
bool InHelpFile(const QUrl& url);

// What stands in the window in place of a page that cannot be shown.
QString UnavailablePage();

class HelpResources {
public:
    // Style sheets one page may load, and their size.
    static constexpr int kMaxStyleSheets = 8;
    static constexpr qsizetype kMaxStyleSheetBytes = qsizetype{64} * 1024;
    // The pixels of all pictures of one page.
    static constexpr qint64 kMaxPagePixels = qint64(16) << 20;

    // Reads one file of the help file by its archive path ("/img/board.png").
    using Reader = std::function<std::optional<QByteArray>(const QString& archivePath)>;

    // Without a reader nothing can be loaded.
    explicit HelpResources(Reader reader = {});

    // The page at `url` (an address inside the help file), checked and
    // rewritten; nothing when the help file has no such page or the page is
    // refused. Starts the budget of what the page may load.
    std::optional<Page> LoadPage(const QUrl& url);

    // What a text document asks for while it builds a page, for an absolute
    // address: a page (its text, or UnavailablePage() in place of one that
    // cannot be shown), a picture (decoded, or one transparent pixel), a
    // style sheet (its text, or nothing). Every address gets an answer, so
    // that the document never looks for it elsewhere. Pictures are drawn for
    // a screen of device-pixel ratio `ratio`.
    QVariant Load(int type, const QUrl& url, qreal ratio = 1);

private:
    std::optional<QByteArray> Read(const QUrl& url) const;
    // On a screen of another device-pixel ratio, the picture at `url` drawn
    // for its pixels from the larger one the help file holds beside it
    // ("name@2x.png" for "name.png", drawn at twice the size); null where
    // there is none, or at ratio 1.
    QImage LoadLargerPicture(const QUrl& url, qreal ratio);
    QString LoadStyleSheet(const std::optional<QByteArray>& stored);
    void ResetPageBudget(int styleRules);

    Reader reader_;
    // What the page being shown may still load.
    qint64 pixelsLeft_ = 0;
    int styleSheetsLeft_ = 0;
    int styleRulesLeft_ = 0;
};

}  // namespace zyurven::help
