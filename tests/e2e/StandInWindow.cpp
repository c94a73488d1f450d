// A plain X11 window that wears what another window shows a desktop: its
// title, icon name, icon and window class, copied property by property.
// A panel that draws both the same shows nothing but these properties.
//
// usage: x11_stand_in <window id>
// Prints the new window's id, then stays until it is killed.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Interns `name` with only-if-exists off, so the server creates the atom if it is not known yet;
// when no reply comes back the caller gets XCB_ATOM_NONE, and Read then finds nothing for it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 0;
    std::vector<char> bytes;
};

// Asks for at most 1 << 20 four-byte units (4 MiB) of any type without deleting the property from
// the source window; a property the source lacks comes back with type NONE, which leaves the
// default Property whose NONE type main uses to skip that name.
Property Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    Property property;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20), nullptr);
    if (reply && reply->type != XCB_ATOM_NONE) {
        property.type = reply->type;
        property.format = reply->format;
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
        property.bytes.assign(data, data + xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return property;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: x11_stand_in <window id>\n", stderr);
        return 2;
    }
    // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal ids; text that does not parse
    // gives window 0.
    const auto source = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("x11_stand_in: no X display\n", stderr);
        return 1;
    }
    // xcb_connect set screenNumber from the display name, so the roots are walked to that screen.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t background = screen->white_pixel;
    // The window is created unmapped, so every copied property is already in place when it first
    // appears.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    for (const char* name :
         {"WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON", "WM_CLASS"}) {
        const xcb_atom_t atom = Atom(connection, name);
        const Property property = Read(connection, source, atom);
        if (property.type == XCB_ATOM_NONE)
            continue;
        // Format is bits per unit, so a 32-bit _NET_WM_ICON of 1032 bytes becomes 1032 / 4 = 258
        // units, while 8-bit text keeps one unit per byte.
        const uint32_t units = static_cast<uint32_t>(property.bytes.size()) / (property.format / 8u);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, property.type, property.format, units,
                            property.bytes.data());
    }
    xcb_map_window(connection, window);
    // Flushed before the id is printed, so a reader of stdout finds the window already on the
    // server.
    xcb_flush(connection);
    std::printf("%u\n", window);
    std::fflush(stdout);

    // Waits on events only to keep the window alive; xcb_wait_for_event returns null once the
    // connection fails, which ends the loop.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
    xcb_disconnect(connection);
    return 0;
}
