// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDresser.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/WindowManagerReads.h"
#include "platform/WindowNames.h"
#include "ui/AppIcons.h"

namespace zyurven {

namespace {

bool IsPopup(Qt::WindowType type)
{
    return type == Qt::Popup || type == Qt::ToolTip;
}

void DressInForce(QWidget& window)
{
    const Look& look = CurrentLook();
    DressCompanion(window, look, IconByName(look.iconName));
}

}  // namespace

// Parented to the main window so it lives as long as that window; a filter on qApp sees the events
// of every object of the application.
WindowDresser::WindowDresser(QWidget& main, std::function<std::optional<Look>()> mapLook)
    : QObject(&main), main_(main), mapLook_(std::move(mapLook))
{
    qApp->installEventFilter(this);
}

bool WindowDresser::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::PlatformSurface:
        // A pop-up's native surface is made as it first shows, so the hidden windows are dressed
        // again right then, while it is still new.
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
            WriteLegacyName(*window);
            if (IsPopup(window->type()))
                DressHiddenWindowsInForce();
        }
        break;
    case QEvent::WindowTitleChange:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow() && widget->windowHandle())
            WriteLegacyName(*widget->windowHandle());
        break;
    case QEvent::Show:
        // Only shows the program asks for itself; spontaneous ones from the window system, the
        // main window and pop-ups are left alone.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget != &main_ && !event->spontaneous() && widget->isWindow() && !IsPopup(widget->windowType()))
            Showing(*widget);
        break;
    default:
        break;
    }
    // Always false: the filter only watches, and every event still reaches its target.
    return false;
}

// Before the window is mapped: it shows itself to the window manager in the
// disguise, when that is on, and wears the look in force once taken on.
void WindowDresser::Showing(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    // Without a native window there is nothing the window manager could read yet.
    if (!handle || !handle->handle())
        return;
    if (const std::optional<Look> look = mapLook_()) {
        DressCompanion(window, *look, IconByName(look->iconName));
        // The QPointer lets a window closed and deleted before the window manager takes it be
        // skipped.
        WhenWindowManagerTakes(*handle, [shown = QPointer<QWidget>(&window)] {
            if (shown)
                DressInForce(*shown);
        });
    } else if (CurrentLook().disguised) {
        DressInForce(window);
    }
    NoteClassAtMap(*handle);
}

}  // namespace zyurven
