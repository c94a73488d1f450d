// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowAppearance.h"

#include <QApplication>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "core/Texts.h"
#include "platform/HiddenWindows.h"
#include "platform/WindowClass.h"
#include "ui/AppIcons.h"

namespace zyurven {

namespace {

// A title bar shows a few hundred characters at most, and a caption of
// millions only burdens the window system (an X server refuses it with an
// error that ends the program): the title shows the caption's start.
constexpr qsizetype kMaxTitleLength = 255;

QString TitleText(QString text)
{
    if (text.size() > kMaxTitleLength) {
        qsizetype end = kMaxTitleLength;
        if (text[end - 1].isHighSurrogate())
            --end;  // never half a character
        text.truncate(end);
    }
    return text;
}

}  // namespace

QString NormalCaption(int32_t dealNumber)
{
    return QString::fromUtf8(texts::kAppTitle) + QStringLiteral("    Расклад #") + QString::number(dealNumber);
}

Look LookFor(int index, const QByteArray& caption, int32_t dealNumber)
{
    if (index < 0 || index >= kDisguiseCount)
        return {QString::fromLatin1(kMainIconName), NormalCaption(dealNumber), false, {}};
    const DisguiseRow& row = DisguiseTable[static_cast<std::size_t>(index)];
    // The caption is 8-bit text in the system's code page, UTF-8 here.
    const QString shown = caption.isEmpty() ? QString::fromUtf8(row.DefaultCaption)
                                            : TitleText(QString::fromLocal8Bit(caption));
    return {QString::fromLatin1(row.IconName), shown, true, QByteArray(row.WindowClass)};
}

namespace {

Look& LookInForce()
{
    static Look look{QString::fromLatin1(kMainIconName), {}, false, {}};
    return look;
}

// A companion's own caption, kept while it wears the disguise's.
constexpr const char* kOwnCaption = "zyurvenOwnCaption";

// A top-level window a task list may show: no menu, no other pop-up.
bool IsCompanion(const QWidget& window)
{
    return window.isWindow() && window.windowType() != Qt::Popup && window.windowType() != Qt::ToolTip;
}

bool NamesTheGame(const QString& caption)
{
    return caption.contains(QStringLiteral("Зюрвень"));
}

}  // namespace

void DressCompanion(QWidget& companion, const Look& look, const QIcon& icon)
{
    if (auto* follower = dynamic_cast<LookFollower*>(&companion)) {
        follower->FollowLook(look, icon);
        return;
    }
    // An icon of its own is none: the window shows its owner's (the game's).
    companion.setWindowIcon(look.disguised ? icon : QIcon());
    SetWindowClass(companion, look.windowClass);
    const QVariant own = companion.property(kOwnCaption);
    if (look.disguised && !own.isValid() && NamesTheGame(companion.windowTitle())) {
        companion.setProperty(kOwnCaption, companion.windowTitle());
        companion.setWindowTitle(look.caption);
    } else if (!look.disguised && own.isValid()) {
        companion.setWindowTitle(own.toString());
        companion.setProperty(kOwnCaption, QVariant());
    }
}

void SetAppearance(QWidget& window, int32_t dealNumber, int index, const QByteArray& caption, QLabel* preview)
{
    const Look look = LookFor(index, caption, dealNumber);
    const QIcon icon = IconByName(look.iconName);
    if (look.disguised && preview) {
        preview->setPixmap(icon.pixmap(32, 32));
        preview->update();
    }
    window.setWindowIcon(icon);
    window.setWindowTitle(look.caption);
    window.setWindowIconText(look.caption);
    SetWindowClass(window, look.windowClass);

    // Menus and other pop-ups are no windows of a task list.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && IsCompanion(*other))
            DressCompanion(*other, look, icon);
    }
    LookInForce() = look;
    DressHiddenWindowsInForce();
}

const Look& CurrentLook()
{
    return LookInForce();
}

void DressHiddenWindowsInForce()
{
    // The windows dressed as companions (and the main window) are not Qt's
    // hidden ones, even while they are hidden.
    QList<WId> companions;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (IsCompanion(*window) && window->windowHandle() && window->windowHandle()->handle())
            companions.append(window->windowHandle()->winId());
    }
    const Look& look = LookInForce();
    DressHiddenWindows(QCoreApplication::applicationName().toUtf8(), look.disguised ? look.windowClass : QByteArray(),
                       companions);
}

}  // namespace zyurven
