// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompanionWindows.h"

#include <QApplication>

namespace zyurven {

void CompanionWindows::HideWith(const QWidget& main)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &main || window->parentWidget() || !window->isVisible() || window->isMinimized() ||
            window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (!hidden_.contains(window))
            hidden_.append(window);
        window->hide();
    }
}

void CompanionWindows::ShowWith(QWidget& main)
{
    const QList<QPointer<QWidget>> windows = std::exchange(hidden_, {});
    bool shown = false;
    for (const QPointer<QWidget>& window : windows) {
        if (!window || window->isVisible())
            continue;
        window->show();
        window->stackUnder(&main);
        shown = true;
    }
    // A window manager gives the focus to a window that comes on screen; it
    // belongs to the window the player restored.
    if (shown) {
        main.raise();
        main.activateWindow();
    }
}

}  // namespace zyurven
