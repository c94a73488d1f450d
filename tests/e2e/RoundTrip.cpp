// Round trips that prove a program on the X server has handled what was sent
// to it, for tests that must know an action has been taken without waiting
// for a fixed time. The X server delivers each client's events in the order
// they happened, and a program handles them in that order.
//
//   x11_round_trip WINDOW
//       The program that owns WINDOW has handled every event sent to it
//       before (clicks, keys, messages) and shown what they drew: one pixel
//       of the window's top row (or, where other windows cover that, of a
//       corner) is painted over with a mark, and the window is sent an Expose
//       event for it. A Qt window answers an exposure by painting whatever is
//       dirty and showing the exposed pixel again. Where other windows cover
//       WINDOW whole, another window of its owner on the screen takes the
//       mark: it gets its events in the same order (but then only that
//       window's drawing is known to be shown).
//   x11_round_trip --ping WINDOW
//       Everything the owner of WINDOW has asked of the X server so far has
//       been carried out: it answers the window manager's ping (_NET_WM_PING)
//       at once, on the same connection, after its earlier requests. Works on
//       a window that is not on the screen (minimised).
//   x11_round_trip --repaint WINDOW X Y
//       Paints a mark on pixel X,Y of WINDOW, prints "marked", and waits until
//       the owner has painted the pixel as it was again, on its own account:
//       for what has no other visible sign (a Qt window repaints the widget
//       with the keyboard focus when it stops or starts being the active one).
//   x11_round_trip --wm
//       The window manager has handled every request sent before (to
//       minimise, activate, map or close a window): it is asked for the frame
//       extents of a window of ours that it does not manage, and answers.
//
// Several round trips (not --repaint) may follow each other in one call,
// taken in turn: "--wm WINDOW" for a click, which openbox holds until it has
// looked at it.
//
// Exit 0 when done, 1 when no answer came in time (20 s in all, or --tenths N
// tenths of a second), 2 on a usage or connection error, 3 when WINDOW is not
// on the screen (unmapped, minimised) or gone.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDone = 0;
constexpr int kTimedOut = 1;
constexpr int kUsage = 2;
constexpr int kNotOnScreen = 3;

// A colour no window of the game shows where the mark goes.
constexpr uint32_t kMark = 0xFE01FD;
constexpr uint32_t kRgbBits = 0xFFFFFF;
constexpr auto kPollInterval = std::chrono::milliseconds(2);

struct Session {
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
    Clock::time_point deadline;

    bool Late() const { return Clock::now() > deadline; }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Whether the window exists, and whether it is on the screen.
struct WindowState {
    bool exists = false;
    bool viewable = false;
};

WindowState StateOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const WindowState state{reply != nullptr, reply && reply->map_state == XCB_MAP_STATE_VIEWABLE};
    std::free(reply);
    return state;
}

// The colour of one pixel of the window as it stands, or nothing when the
// window cannot be read (it has gone, or is not on the screen).
std::optional<uint32_t> Pixel(xcb_connection_t* connection, xcb_window_t window, int16_t x, int16_t y)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
    std::optional<uint32_t> pixel;
    if (reply && xcb_get_image_data_length(reply) >= 4) {
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(reply), sizeof value);
        pixel = value & kRgbBits;
    }
    std::free(reply);
    return pixel;
}

struct Spot {
    int16_t x = 0;
    int16_t y = 0;
    uint32_t before = 0;  // the colour the mark covers
};

// Paints the mark on the first of `spots` that shows on the screen (another
// window may cover some) and answers which one.
std::optional<Spot> PaintMark(xcb_connection_t* connection, xcb_window_t window, const std::vector<Spot>& spots)
{
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t foreground = kMark;
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND, &foreground);
    std::optional<Spot> marked;
    for (Spot spot : spots) {
        const std::optional<uint32_t> before = Pixel(connection, window, spot.x, spot.y);
        if (!before || *before == kMark)
            continue;
        const xcb_rectangle_t pixel{spot.x, spot.y, 1, 1};
        xcb_poly_fill_rectangle(connection, window, gc, 1, &pixel);
        if (Pixel(connection, window, spot.x, spot.y) == kMark) {
            spot.before = *before;
            marked = spot;
            break;
        }
    }
    xcb_free_gc(connection, gc);
    return marked;
}

// Paints the mark on one of `spots`, trying again while the window is on the
// screen but shows none of them (a window above it may be going away).
int Mark(const Session& session, xcb_window_t window, const std::vector<Spot>& spots, Spot& marked)
{
    for (;;) {
        if (!StateOf(session.connection, window).viewable)
            return kNotOnScreen;
        if (const std::optional<Spot> spot = PaintMark(session.connection, window, spots)) {
            marked = *spot;
            return kDone;
        }
        if (session.Late()) {
            std::fprintf(stderr, "x11_round_trip: no pixel of window 0x%x to mark shows on the screen\n", window);
            return kTimedOut;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Waits until the marked pixel shows `shown` (any colour but the mark when
// there is none).
int AwaitRepaint(const Session& session, xcb_window_t window, const Spot& spot, std::optional<uint32_t> shown)
{
    for (;;) {
        const std::optional<uint32_t> pixel = Pixel(session.connection, window, spot.x, spot.y);
        if (!pixel)
            return StateOf(session.connection, window).viewable ? kTimedOut : kNotOnScreen;
        if (shown ? *pixel == *shown : *pixel != kMark)
            return kDone;
        if (session.Late()) {
            std::fprintf(stderr, "x11_round_trip: window 0x%x did not repaint pixel %d,%d\n", window, spot.x, spot.y);
            return kTimedOut;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// The pixels of a window to mark, best first: the top row, right of the
// middle (on the main window the empty part of the menu bar, which only an
// exposure repaints), then the corners, some of which a dialog may leave.
std::vector<Spot> SpotsOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window),
                                                                nullptr);
    if (!geometry)
        return {};
    const int width = geometry->width;
    const auto right = static_cast<int16_t>(width - 1);
    const auto bottom = static_cast<int16_t>(geometry->height - 1);
    std::free(geometry);
    return {{right, 0},
            {static_cast<int16_t>(width * 3 / 4), 0},
            {static_cast<int16_t>(width / 2), 0},
            {right, bottom},
            {0, bottom},
            {0, 0}};
}

// The other windows on the screen of the program that owns `window`: those
// made by the same connection, whose ids share its base. Top-level windows
// sit on the root or inside the window manager's frames.
std::vector<xcb_window_t> SiblingsOf(const Session& session, xcb_window_t window)
{
    const uint32_t idMask = xcb_get_setup(session.connection)->resource_id_mask;
    std::vector<xcb_window_t> siblings;
    std::vector<std::pair<xcb_window_t, int>> parents{{session.screen->root, 0}};
    while (!parents.empty()) {
        const auto [parent, depth] = parents.back();
        parents.pop_back();
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(session.connection,
                                                            xcb_query_tree(session.connection, parent), nullptr);
        if (!tree)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0; --i) {  // the top of the stack first
            const xcb_window_t child = children[i];
            if ((child & ~idMask) != (window & ~idMask)) {
                if (depth < 3)
                    parents.emplace_back(child, depth + 1);
            } else if (child != window && StateOf(session.connection, child).viewable)
                siblings.push_back(child);
        }
        std::free(tree);
    }
    return siblings;
}

// Marks a pixel of the window, or where another window covers it whole, of
// another window of its owner: any of them takes its events in the same
// order.
std::optional<std::pair<xcb_window_t, Spot>> MarkOwnerWindow(const Session& session, xcb_window_t window)
{
    if (const std::optional<Spot> spot = PaintMark(session.connection, window, SpotsOf(session.connection, window)))
        return std::make_pair(window, *spot);
    for (const xcb_window_t sibling : SiblingsOf(session, window)) {
        if (const std::optional<Spot> spot = PaintMark(session.connection, sibling,
                                                       SpotsOf(session.connection, sibling)))
            return std::make_pair(sibling, *spot);
    }
    return std::nullopt;
}

int ExposeRoundTrip(const Session& session, xcb_window_t window)
{
    for (;;) {
        if (!StateOf(session.connection, window).viewable)
            return kNotOnScreen;
        if (const auto marked = MarkOwnerWindow(session, window)) {
            const auto [target, spot] = *marked;
            xcb_expose_event_t expose{};
            expose.response_type = XCB_EXPOSE;
            expose.window = target;
            expose.x = static_cast<uint16_t>(spot.x);
            expose.y = static_cast<uint16_t>(spot.y);
            expose.width = 1;
            expose.height = 1;
            expose.count = 0;
            xcb_send_event(session.connection, 0, target, XCB_EVENT_MASK_EXPOSURE,
                           reinterpret_cast<const char*>(&expose));
            xcb_flush(session.connection);
            const int result = AwaitRepaint(session, target, spot, std::nullopt);
            // Another window of the owner that went away meanwhile: once more.
            if (result != kNotOnScreen || target == window)
                return result;
        } else if (session.Late()) {
            std::fprintf(stderr, "x11_round_trip: no pixel of window 0x%x or its owner's to mark shows on the screen\n",
                         window);
            return kTimedOut;
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
}

int RepaintWatch(const Session& session, xcb_window_t window, int16_t x, int16_t y)
{
    Spot spot;
    if (const int result = Mark(session, window, {{x, y}}, spot); result != kDone)
        return result;
    std::puts("marked");
    std::fflush(stdout);
    return AwaitRepaint(session, window, spot, spot.before);
}

// Waits for a client message on the root window that answers `wanted`.
int AwaitAnswer(const Session& session, xcb_atom_t type, uint32_t first, uint32_t second)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(session.connection)) {
            bool answered = false;
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                answered = message->type == type && message->data.data32[0] == first &&
                    message->data.data32[1] == second;
            }
            std::free(event);
            if (answered)
                return kDone;
        }
        if (xcb_connection_has_error(session.connection))
            return kUsage;
        if (session.Late())
            return kTimedOut;
        std::this_thread::sleep_for(kPollInterval);
    }
}

int PingRoundTrip(const Session& session, xcb_window_t window)
{
    if (!StateOf(session.connection, window).exists)
        return kNotOnScreen;
    const xcb_atom_t protocols = Atom(session.connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(session.connection, "_NET_WM_PING");
    // The answer goes to the root window, for the window manager; we listen
    // there too (Qt sends it to those who watch the root's structure).
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(session.connection, session.screen->root, XCB_CW_EVENT_MASK, &events);

    // A stamp of our own, told apart from the window manager's pings.
    const auto stamp = static_cast<uint32_t>(Clock::now().time_since_epoch().count()) ^ static_cast<uint32_t>(getpid());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    xcb_send_event(session.connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(session.connection);
    const int result = AwaitAnswer(session, protocols, ping, stamp);
    if (result == kTimedOut) {
        const bool gone = !StateOf(session.connection, window).exists;
        if (!gone)
            std::fprintf(stderr, "x11_round_trip: the owner of window 0x%x did not answer its ping\n", window);
        return gone ? kNotOnScreen : kTimedOut;
    }
    return result;
}

int WindowManagerRoundTrip(const Session& session)
{
    const xcb_atom_t request = Atom(session.connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(session.connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t window = xcb_generate_id(session.connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(session.connection, XCB_COPY_FROM_PARENT, window, session.screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, session.screen->root_visual, XCB_CW_EVENT_MASK, &events);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(session.connection, 0, session.screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(session.connection);

    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(session.connection)) {
            const bool answered = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == extents;
            std::free(event);
            if (answered) {
                xcb_destroy_window(session.connection, window);
                return kDone;
            }
        }
        if (xcb_connection_has_error(session.connection))
            return kUsage;
        if (session.Late()) {
            std::fputs("x11_round_trip: the window manager did not answer\n", stderr);
            return kTimedOut;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

int Usage()
{
    std::fputs("usage: x11_round_trip [--tenths N] STEP...   (a STEP: WINDOW, --ping WINDOW or --wm)\n"
               "       x11_round_trip [--tenths N] --repaint WINDOW X Y\n",
               stderr);
    return kUsage;
}

xcb_window_t WindowId(const std::string& text)
{
    return static_cast<xcb_window_t>(std::strtoul(text.c_str(), nullptr, 0));
}

bool IsWindowId(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789abcdefxABCDEFX") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    int tenths = 200;
    if (args.size() >= 2 && args[0] == "--tenths") {
        tenths = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    const bool repaint = args.size() == 4 && args[0] == "--repaint";
    // Otherwise steps, taken in turn: a click needs the window manager's
    // round trip, then the game's.
    bool steps = !args.empty() && !repaint;
    for (size_t i = 0; steps && i < args.size(); ++i) {
        if (args[i] == "--ping")
            steps = ++i < args.size() && IsWindowId(args[i]);
        else
            steps = args[i] == "--wm" || IsWindowId(args[i]);
    }
    if (tenths <= 0 || !(repaint || steps))
        return Usage();

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("x11_round_trip: no X display\n", stderr);
        return kUsage;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const Session session{connection, screens.data, Clock::now() + std::chrono::milliseconds(100) * tenths};

    int result = kDone;
    if (repaint) {
        result = RepaintWatch(session, WindowId(args[1]), static_cast<int16_t>(std::atoi(args[2].c_str())),
                              static_cast<int16_t>(std::atoi(args[3].c_str())));
    } else {
        for (size_t i = 0; result == kDone && i < args.size(); ++i) {
            if (args[i] == "--wm")
                result = WindowManagerRoundTrip(session);
            else if (args[i] == "--ping")
                result = PingRoundTrip(session, WindowId(args[++i]));
            else
                result = ExposeRoundTrip(session, WindowId(args[i]));
        }
    }
    xcb_disconnect(connection);
    return result;
}
