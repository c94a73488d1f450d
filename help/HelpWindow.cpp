// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpWindow.h"

#include "help/ChmArchive.h"
#include "help/HelpBrowser.h"
#include "help/HelpTexts.h"
#include "platform/WindowClass.h"
#include "ui/AppIcons.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

namespace zyurven {

namespace {

constexpr int kPreferredWidth = 780;
constexpr int kPreferredHeight = 700;
// Room left around the window's own area for the frame the window manager
// draws: borders and a title bar.
constexpr int kFrameAllowanceX = 32;
constexpr int kFrameAllowanceY = 96;

// The screen the help is asked for on: that of the active window (the game,
// or the settings dialog), else the primary one.
const QScreen* TargetScreen()
{
    if (const QWidget* active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

HelpWindow::HelpWindow() : QMainWindow(nullptr), browser_(new HelpBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromUtf8(texts::kHelpWindowCaption));
    setWindowIcon(LargeMainIcon());
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QString::fromUtf8(texts::kHelpToolBar));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->toggleViewAction()->setVisible(false);

    QAction* back = bar->addAction(
        QIcon::fromTheme(QStringLiteral("go-previous"), style()->standardIcon(QStyle::SP_ArrowBack)),
        QString::fromUtf8(texts::kHelpBack));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward = bar->addAction(
        QIcon::fromTheme(QStringLiteral("go-next"), style()->standardIcon(QStyle::SP_ArrowForward)),
        QString::fromUtf8(texts::kHelpForward));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    home_ = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home"), style()->standardIcon(QStyle::SP_DirHomeIcon)),
                           QString::fromUtf8(texts::kHelpHome));
    home_->setEnabled(false);
    connect(home_, &QAction::triggered, this, [this] {
        if (const ChmArchive* archive = browser_->Archive(); archive && !archive->DefaultTopic().isEmpty())
            browser_->setSource(HelpBrowser::UrlFor(archive->DefaultTopic()));
    });

    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateCaption);

    // Esc closes the help, as in the help windows of the desktop.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    PlaceOnScreen(TargetScreen());
}

void HelpWindow::PlaceOnScreen(const QScreen* screen)
{
    QSize size(kPreferredWidth, kPreferredHeight);
    if (!screen) {
        resize(size);
        return;
    }
    // The desktop's free area (without panels and docks): the window and its
    // frame fit in it whole, centred.
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size() * 9 / 10)
               .boundedTo(free.size() - QSize(kFrameAllowanceX, kFrameAllowanceY))
               .expandedTo(minimumSizeHint().boundedTo(free.size()));
    QRect area(QPoint(0, 0), size);
    area.moveCenter(free.center());
    setGeometry(area);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath)
{
    home_->setEnabled(archive && !archive->DefaultTopic().isEmpty());
    browser_->ShowArchiveTopic(std::move(archive), archivePath);
    UpdateCaption();
}

void HelpWindow::FollowLook(const Look& look, const QIcon& icon)
{
    disguised_ = look.disguised;
    // In its own look the window has no owner whose icon it could show: it
    // wears the game's.
    setWindowIcon(disguised_ ? icon : LargeMainIcon());
    SetWindowClass(*this, look.windowClass);
    UpdateCaption();
}

void HelpWindow::UpdateCaption()
{
    if (disguised_) {
        setWindowTitle(QString::fromUtf8(texts::kHelpWindowCaption));
        return;
    }
    const ChmArchive* archive = browser_->Archive();
    QString caption = archive ? archive->Title() : QString();
    if (caption.isEmpty())
        caption = browser_->documentTitle();
    if (caption.isEmpty())
        caption = QString::fromUtf8(texts::kHelpWindowCaption);
    setWindowTitle(caption);
}

}  // namespace zyurven
