// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpBrowser.h"

#include "help/ChmArchive.h"
#include "help/HelpPageTrial.h"
#include "help/HelpTrialProcess.h"

#include <QDesktopServices>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace zyurven {

namespace {

// What the view shows while a page waits for its trial.
QString BlankPage()
{
    return QStringLiteral("<html><body></body></html>");
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent),
      resources_([this](const QString& path) { return archive_ ? archive_->Read(path) : std::optional<QByteArray>(); }),
      trial_(new HelpTrialProcess(this))
{
    // Links are followed here, so that only the help file's own pages open
    // inside the window and web or mail links go to the desktop.
    setOpenLinks(false);
    document()->setDocumentMargin(help::kDocumentMargin);
    // The text's area never gets narrower than the trial has laid pages
    // out: the frame and a scroll bar come on top.
    setMinimumWidth(kMinimumTextWidth + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
    connect(trial_, &HelpTrialProcess::Finished, this, &HelpBrowser::TakeAnswer);
}

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::SetTrialProgram(const QString& program)
{
    trial_->SetProgram(program);
}

void HelpBrowser::ShowArchiveTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath)
{
    const bool anotherFile = archive != archive_;
    if (anotherFile) {
        trial_->Stop();
        answers_.clear();
        waiting_.clear();
    }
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
    if (!help::InHelpFile(url))
        return;
    QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (type == QTextDocument::HtmlResource)
        return PageText(url);
    return resources_.Load(type, url, viewport()->devicePixelRatioF());
}

QString HelpBrowser::PageText(const QUrl& url)
{
    if (!archive_ || !help::InHelpFile(url) || !archive_->Contains(url.path()))
        return help::UnavailablePage();
    const auto answer = answers_.constFind(url.path().toLower());
    if (answer == answers_.cend()) {
        // Tried once the window has its size: the trial lays the page out
        // at the width the view has then.
        if (waiting_ != url.path()) {
            waiting_ = url.path();
            QMetaObject::invokeMethod(this, &HelpBrowser::StartTrial, Qt::QueuedConnection);
        }
        return BlankPage();
    }
    if (!*answer)
        return help::UnavailablePage();
    const std::optional<help::Page> page = resources_.LoadPage(url);
    return page ? page->html : help::UnavailablePage();
}

void HelpBrowser::StartTrial()
{
    if (waiting_.isEmpty() || !archive_ || (trial_->IsRunning() && trial_->Page() == waiting_))
        return;
    help::TrialRequest request;
    request.page = waiting_;
    request.helpFile = archive_->Bytes();
    // As the view shows the page now, and at its narrowest with the largest
    // text the wheel allows.
    const QFont font = document()->defaultFont();
    QFont largest = font;
    if (font.pointSizeF() > 0)
        largest.setPointSizeF(font.pointSizeF() - zoom_ + kMaxZoomIn);
    request.views = {{std::max(viewport()->width(), kMinimumTextWidth), font.toString()},
                     {kMinimumTextWidth, largest.toString()}};
    trial_->Start(request);
}

void HelpBrowser::TakeAnswer(const QString& page, bool shown)
{
    answers_.insert(page.toLower(), shown);
    if (page != waiting_)
        return;
    waiting_.clear();
    reload();
    emit TrialAnswered();
}

void HelpBrowser::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextBrowser::wheelEvent(event);
        return;
    }
    const double wanted = std::clamp(zoom_ + event->angleDelta().y() / 120.0, double(-kMaxZoomOut), double(kMaxZoomIn));
    if (const double step = wanted - zoom_; step != 0 && document()->defaultFont().pointSizeF() + step > 0) {
        zoomInF(float(step));
        zoom_ = wanted;
    }
    event->accept();
}

void HelpBrowser::FollowLink(const QUrl& url)
{
    if (help::InHelpFile(url)) {
        setSource(url);
        return;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

}  // namespace zyurven
