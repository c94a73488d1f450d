// What the X11 files of platform/ share: Qt's own connection to the X
// server, atoms, and reading and writing window properties.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <xcb/xcb.h>

class QWindow;

namespace zyurven::x11 {

// Qt's connection, or none when the application does not run on X11.
class Connection {
public:
    Connection();
    explicit operator bool() const { return connection_ != nullptr; }
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t Root() const;
    void Flush() const;

private:
    xcb_connection_t* connection_ = nullptr;
};

// The X window of a window that already has one, else 0.
xcb_window_t ExistingWindow(const QWindow& window);

// The atom of `name` (made when missing), remembered for the connection.
xcb_atom_t Atom(const Connection& x, const char* name);

// A property's value (8-bit units, or the raw bytes of 32-bit ones) and its
// type; empty with type XCB_ATOM_NONE when it is not there or the window is
// gone. At most `longest` bytes.
struct Property {
    QByteArray value;
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 0;
};
Property Read(const Connection& x, xcb_window_t window, xcb_atom_t property, uint32_t longest = 4096);

// Text as the X conventions type it: `property` (WM_NAME, WM_ICON_NAME) as
// STRING or COMPOUND_TEXT, see WindowNames.h.
void WriteText(const Connection& x, xcb_window_t window, xcb_atom_t property, const QString& text);

// Writes a property (format 8) or deletes it when `value` is empty; a window
// that is gone meanwhile is no error.
void Write(const Connection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& value);

}  // namespace zyurven::x11
