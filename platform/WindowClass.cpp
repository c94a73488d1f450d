// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowClass.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "platform/X11Connection.h"

namespace zyurven {

namespace {

// The class Qt gave the window when it created it, kept on the window the
// first time another one is set.
constexpr const char* kCreatedClass = "zyurvenCreatedWindowClass";
constexpr uint32_t kLongestClass = 4096;

QByteArray ReadClass(const x11::Connection& x, xcb_window_t window)
{
    const x11::Property property = x11::Read(x, window, XCB_ATOM_WM_CLASS, kLongestClass);
    return property.format == 8 ? property.value : QByteArray();
}

}  // namespace

QByteArray WindowClassOf(const QWidget& window)
{
    const x11::Connection x;
    const QWindow* handle = window.windowHandle();
    const xcb_window_t id = handle ? x11::ExistingWindow(*handle) : xcb_window_t{XCB_WINDOW_NONE};
    return x && id ? ReadClass(x, id) : QByteArray();
}

void SetWindowClass(QWidget& window, const QByteArray& name)
{
    if (QWindow* handle = window.windowHandle())
        SetWindowClass(*handle, name);
}

void SetWindowClass(QWindow& window, const QByteArray& name)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    if (!x || !id)
        return;
    if (!window.property(kCreatedClass).isValid())
        window.setProperty(kCreatedClass, ReadClass(x, id));

    QByteArray value;
    if (name.isEmpty()) {
        value = window.property(kCreatedClass).toByteArray();
    } else {
        // Instance and class name, each ended by a zero byte.
        const QByteArray one = name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
        value = one + '\0' + one + '\0';
    }
    if (value == ReadClass(x, id))
        return;
    x11::Write(x, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, value);
    x.Flush();
}

}  // namespace zyurven
