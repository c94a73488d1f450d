// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HelpWindow.h"

#include "dialogs/ChmArchive.h"
#include "dialogs/HelpBrowser.h"
#include "dialogs/HelpTexts.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace zyurven {

namespace {

// The preferred size, shrunk in the constructor to fit the screen.
constexpr int kPreferredWidth = 780;
constexpr int kPreferredHeight = 700;

}  // namespace

// There is no parent, so this is a top-level window. The browser is its child, and Qt deletes it
// with the window.
HelpWindow::HelpWindow() : QMainWindow(nullptr), browser_(new HelpBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window does not count toward quitting the program when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromUtf8(texts::kHelpWindowCaption));
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QString::fromUtf8(texts::kHelpToolBar));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Hiding the toggle action keeps the context menu from hiding the bar.
    bar->toggleViewAction()->setVisible(false);

    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous"), style()->standardIcon(QStyle::SP_ArrowBack)),
                                   QString::fromUtf8(texts::kHelpBack));
    back->setShortcut(QKeySequence::Back);
    // Back stays disabled until the browser's backwardAvailable signal reports history.
    back->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next"), style()->standardIcon(QStyle::SP_ArrowForward)),
                                      QString::fromUtf8(texts::kHelpForward));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    home_ = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home"), style()->standardIcon(QStyle::SP_DirHomeIcon)),
                           QString::fromUtf8(texts::kHelpHome));
    // Only ShowTopic enables Home, from the archive it is given.
    home_->setEnabled(false);
    // The archive is looked up when Home is pressed, not when it is connected. Nothing happens
    // without an archive or a default topic.
    connect(home_, &QAction::triggered, this, [this] {
        if (const ChmArchive* archive = browser_->Archive(); archive && !archive->DefaultTopic().isEmpty())
            browser_->setSource(HelpBrowser::UrlFor(archive->DefaultTopic()));
    });

    // The caption follows every page change, so a file without a title shows each topic's own
    // title.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateCaption);

    QSize size(kPreferredWidth, kPreferredHeight);
    // Each side is capped at nine tenths of the available area. For example, an area of 1280×720
    // caps the window at 1152×648, giving 780×648.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath)
{
    // A null archive, or one without a default topic, disables Home.
    home_->setEnabled(archive && !archive->DefaultTopic().isEmpty());
    browser_->ShowArchiveTopic(std::move(archive), archivePath);
    // The caption is refreshed here as well, once the browser holds the new archive.
    UpdateCaption();
}

void HelpWindow::UpdateCaption()
{
    const ChmArchive* archive = browser_->Archive();
    // The order is the archive's title, then the page's title, then the fixed caption.
    QString caption = archive ? archive->Title() : QString();
    if (caption.isEmpty())
        caption = browser_->documentTitle();
    if (caption.isEmpty())
        caption = QString::fromUtf8(texts::kHelpWindowCaption);
    setWindowTitle(caption);
}

}  // namespace zyurven
