// The page view of the help window: shows the topics of one help file and
// takes the pictures, style sheets and linked topics out of the same file.
// On a screen of another device-pixel ratio a picture comes from its larger
// twin in the file where there is one, drawn for the device pixels.
// Nothing else is ever read: addresses outside the help file (local files
// among them) show nothing.
//
// A page is laid out here only once its trial (help/HelpPageTrial.h) has
// shown that it can be, in a process of its own and within that process's
// budget; until the answer comes the view stays blank, and the window and
// the game go on answering. A page that fails its trial shows the help's
// error text instead. The answers are kept for the help file being shown.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/HelpResources.h"

#include <QHash>
#include <QTextBrowser>

#include <memory>

namespace zyurven {

class ChmArchive;
class HelpTrialProcess;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    // The address of a file inside the help file: the topic "/rules.htm" is
    // shown as "chm:/rules.htm".
    static QUrl UrlFor(const QString& archivePath) { return help::UrlFor(archivePath); }

    // The narrowest the text's area can be made, and how many points the
    // text may be made larger or smaller (Ctrl and the mouse wheel): the
    // trial lays every page out at that width with the largest text too.
    static constexpr int kMinimumTextWidth = 240;
    static constexpr int kMaxZoomIn = 8;
    static constexpr int kMaxZoomOut = 4;

    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    // Shows the topic at `archivePath` of `archive`, which the browser keeps
    // for the pages and pictures that follow. The history starts afresh when
    // the archive is another one.
    void ShowArchiveTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath);

    const ChmArchive* Archive() const { return archive_.get(); }

    // The trial program (by default the one beside the game).
    void SetTrialProgram(const QString& program);

    // Whether the page asked for waits for its trial.
    bool IsWaitingForTrial() const { return !waiting_.isEmpty(); }

    // Every address gets an answer here, empty when it lies outside the
    // help file, so that the text document never looks for it elsewhere.
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // The page that waited for its trial is shown now (or the error text).
    void TrialAnswered();

protected:
    // Only addresses inside the help file are shown, always as HTML.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // Ctrl and the wheel change the size of the text only within the steps
    // the trial has laid the page out with.
    void wheelEvent(QWheelEvent* event) override;

private:
    void FollowLink(const QUrl& url);
    QString PageText(const QUrl& url);
    void StartTrial();
    void TakeAnswer(const QString& page, bool shown);

    std::shared_ptr<ChmArchive> archive_;
    help::HelpResources resources_;
    HelpTrialProcess* trial_;
    // The trial's answers for the pages of the help file shown, by archive
    // path in lower case (as the archive compares them).
    QHash<QString, bool> answers_;
    // The archive path of the page that waits for its trial.
    QString waiting_;
    double zoom_ = 0;
};

}  // namespace zyurven
