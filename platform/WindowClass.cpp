// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowClass.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>

namespace zyurven {

namespace {

// The class Qt gave the window when it created it, kept on the widget the
// first time another one is set.
constexpr const char* kCreatedClass = "zyurvenCreatedWindowClass";
constexpr uint32_t kLongestClass = 1024;  // in 32-bit units, as the X server counts

xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X window of a top-level widget that already has one, else 0.
xcb_window_t XWindow(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && handle->handle() ? static_cast<xcb_window_t>(handle->winId()) : 0;
}

QByteArray ReadClass(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                                                              0, kLongestClass);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    QByteArray value;
    if (reply->format == 8)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

}  // namespace

QByteArray WindowClassOf(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = XWindow(window);
    return connection && id ? ReadClass(connection, id) : QByteArray();
}

void SetWindowClass(QWidget& window, const QByteArray& name)
{
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = XWindow(window);
    if (!connection || !id)
        return;
    if (!window.property(kCreatedClass).isValid())
        window.setProperty(kCreatedClass, ReadClass(connection, id));

    QByteArray value;
    if (name.isEmpty()) {
        value = window.property(kCreatedClass).toByteArray();
    } else {
        // Instance and class name, each ended by a zero byte.
        const QByteArray one = name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
        value = one + '\0' + one + '\0';
    }
    if (value == ReadClass(connection, id))
        return;
    if (value.isEmpty())
        xcb_delete_property(connection, id, XCB_ATOM_WM_CLASS);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(value.size()), value.constData());
    xcb_flush(connection);
}

}  // namespace zyurven
