// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Connection.h"

#include <QGuiApplication>
#include <QHash>
#include <QWindow>

#include <cstdlib>
#include <cstring>

#include "platform/WindowNames.h"

namespace zyurven::x11 {

Connection::Connection()
{
    // Borrows Qt's own xcb connection through the X11 native interface; it is null without a
    // QGuiApplication or on another platform, and Qt keeps ownership of it.
    const auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection_ = app ? app->connection() : nullptr;
}

xcb_window_t Connection::Root() const
{
    // Takes the first screen listed in the server's setup; with no screen the result is
    // XCB_WINDOW_NONE.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

void Connection::Flush() const
{
    xcb_flush(connection_);
}

xcb_window_t ExistingWindow(const QWindow& window)
{
    // handle() is checked first because winId() would create the native window; this only reports
    // a window that already exists.
    return window.handle() ? static_cast<xcb_window_t>(window.winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t Atom(const Connection& x, const char* name)
{
    static xcb_connection_t* known = nullptr;
    static QHash<QByteArray, xcb_atom_t> atoms;
    // Atoms belong to one server connection, so a different connection pointer empties the cache.
    if (known != x.get()) {
        atoms.clear();
        known = x.get();
    }
    const QByteArray key(name);
    if (const auto found = atoms.constFind(key); found != atoms.constEnd())
        return *found;
    // only_if_exists is 0, so the server creates a missing atom. A failed reply gives
    // XCB_ATOM_NONE, which is not cached, so a later call asks again.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x.get(), xcb_intern_atom(x.get(), 0, static_cast<uint16_t>(key.size()), key.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    if (atom != XCB_ATOM_NONE)
        atoms.insert(key, atom);
    return atom;
}

Property Read(const Connection& x, xcb_window_t window, xcb_atom_t property, uint32_t longest)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(x.get(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY,
                                                              0, (longest + 3) / 4);
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x.get(), cookie, &error);
    // Errors such as a window that is gone are freed here; with no reply, the empty Property is
    // returned.
    std::free(error);
    Property result;
    if (!reply)
        return result;
    result.type = reply->type;
    result.format = reply->format;
    // The length is in bytes whatever the format: a format-32 value of two items gives 8.
    const int length = xcb_get_property_value_length(reply);
    if (length > 0)
        result.value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    std::free(reply);
    return result;
}

void Write(const Connection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& value)
{
    // An empty value deletes the property rather than writing zero bytes.
    const xcb_void_cookie_t cookie = value.isEmpty()
        ? xcb_delete_property_checked(x.get(), window, property)
        : xcb_change_property_checked(x.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                                      static_cast<uint32_t>(value.size()), value.constData());
    // Checked: an error comes back here and is dropped, where Qt would
    // report it on its own connection.
    std::free(xcb_request_check(x.get(), cookie));
}

void WriteText(const Connection& x, xcb_window_t window, xcb_atom_t property, const QString& text)
{
    const LegacyText encoded = EncodeLegacyText(text);
    // STRING is a predefined atom; COMPOUND_TEXT has to be interned.
    const xcb_atom_t type = encoded.compound ? Atom(x, "COMPOUND_TEXT") : xcb_atom_t{XCB_ATOM_STRING};
    // Write would delete the property for empty bytes, so this case writes the zero-length value
    // itself.
    if (encoded.bytes.isEmpty()) {
        // An empty title stays a (empty) property: it is there, with nothing.
        std::free(xcb_request_check(
            x.get(), xcb_change_property_checked(x.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8, 0, "")));
        return;
    }
    Write(x, window, property, type, encoded.bytes);
}

}  // namespace zyurven::x11
