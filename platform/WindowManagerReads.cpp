// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowManagerReads.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <array>
#include <cstring>

#include "platform/X11Connection.h"

namespace zyurven {

namespace {

// Names the QWindow property that holds the WM_CLASS bytes read when NoteClassAtMap last ran;
// ClassKnownToWindowManager compares against it.
constexpr const char* kClassAtMap = "zyurvenClassAtMap";

// WM_STATE's states (the X conventions, 4.1.3.1) and WM_HINTS' state field.
constexpr uint32_t kWithdrawn = 0;
constexpr uint32_t kNormal = 1;
constexpr uint32_t kIconic = 3;
constexpr uint32_t kStateHint = 1U << 1;
// WM_HINTS is nine CARD32s: flags first and initial_state at index 2, the two fields MapMinimised
// sets.
constexpr int kHintsLength = 9;  // CARD32s
// Matches none of the states above, so it marks a WM_STATE that is missing or unreadable.
constexpr uint32_t kNoState = 0xffffffff;

QByteArray ClassOf(const x11::Connection& x, xcb_window_t window)
{
    // Reads up to Read's default of 4096 bytes; the bytes are only compared, never parsed.
    return x11::Read(x, window, XCB_ATOM_WM_CLASS).value;
}

// The window's WM_STATE, or kNoState when it has none.
uint32_t WmState(const x11::Connection& x, xcb_window_t window)
{
    // 8 bytes covers WM_STATE's two CARD32s (state and icon window); only the first is used.
    const x11::Property state = x11::Read(x, window, x11::Atom(x, "WM_STATE"), 8);
    // A property of another format, or one shorter than a single CARD32, counts as missing.
    if (state.format != 32 || state.value.size() < 4)
        return kNoState;
    uint32_t value = 0;
    std::memcpy(&value, state.value.constData(), sizeof value);
    return value;
}

void Withdraw(const x11::Connection& x, xcb_window_t window)
{
    xcb_unmap_window(x.get(), window);
    // The synthetic UnmapNotify the conventions ask for (4.1.4): a minimised
    // window is unmapped already, and only this tells the window manager.
    std::array<char, 32> event{};
    // xcb_send_event sends a full 32-byte event, so the struct is copied into a zeroed buffer of
    // that size.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = x.Root();
    unmap.window = window;
    unmap.from_configure = 0;
    std::memcpy(event.data(), &unmap, sizeof unmap);
    // Sent to the root with the substructure masks, which is where the window manager listens;
    // propagate is 0.
    xcb_send_event(x.get(), 0, x.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   event.data());
    // Flushed so that both requests reach the server now rather than waiting in the client's
    // buffer.
    x.Flush();
}

// Maps the withdrawn window again, asking for it to start minimised.
void MapMinimised(const x11::Connection& x, xcb_window_t window)
{
    std::array<uint32_t, kHintsLength> hints{};
    // Keeps the hints the client already set (input, icons, group); a missing property or one not
    // of format 32 leaves every field zero.
    const x11::Property old = x11::Read(x, window, XCB_ATOM_WM_HINTS, sizeof hints);
    if (old.format == 32)
        std::memcpy(hints.data(), old.value.constData(), std::min<std::size_t>(sizeof hints, old.value.size()));
    // Sets the StateHint flag so that the window manager heeds initial_state, here IconicState.
    hints[0] |= kStateHint;
    hints[2] = kIconic;
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kHintsLength,
                        hints.data());
    const xcb_atom_t hidden = x11::Atom(x, "_NET_WM_STATE_HIDDEN");
    // Replaces the window's whole _NET_WM_STATE list with HIDDEN alone.
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, x11::Atom(x, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                        &hidden);
    xcb_map_window(x.get(), window);
    x.Flush();
}

// Follows the window manager's reports (PropertyNotify of WM_STATE) for the
// windows being handed over anew and those waited for.
class Watch : public QAbstractNativeEventFilter {
public:
    // AwaitIconic waits for IconicState, Withdrawing for the withdrawal to be confirmed, and
    // Mapping for the window manager to take the remapped window.
    enum class Step { AwaitIconic, Withdrawing, Mapping };

    static Watch& Instance()
    {
        static Watch watch;
        // When the application object is not the one the filter was installed on, the tables are
        // emptied and the filter is installed again, so entries for windows of an earlier
        // application are not carried over; with no application it stays uninstalled.
        if (watch.installedOn_ != QCoreApplication::instance()) {
            watch.installedOn_ = QCoreApplication::instance();
            watch.remaps_.clear();
            watch.waiting_.clear();
            if (watch.installedOn_)
                watch.installedOn_->installNativeEventFilter(&watch);
        }
        return watch;
    }

    void Remap(QWindow& window, xcb_window_t id, uint32_t state)
    {
        // insert replaces any earlier entry for this id, so the handover starts again from
        // AwaitIconic.
        remaps_.insert(id, {&window, Step::AwaitIconic});
        // A window that is iconic already gets no new WM_STATE report, so the first step runs at
        // once.
        if (state == kIconic)
            Advance(id, state);
    }

    void Wait(QWindow& window, xcb_window_t id, std::function<void()> then)
    {
        // A second Wait for the same id replaces the earlier callback.
        waiting_.insert(id, {&window, std::move(then)});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks events sent with SendEvent; masking it lets synthetic
        // PropertyNotify events count too.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        // Between withdrawing the window and its new map, the window manager
        // reports states that would make Qt think it restored.
        const bool remapping = remaps_.contains(notify->window) && remaps_[notify->window].step != Step::AwaitIconic;
        // Events for windows that are neither remapped nor waited for reach Qt untouched, before
        // any atom lookup.
        if (!remaps_.contains(notify->window) && !waiting_.contains(notify->window))
            return false;
        const x11::Connection x;
        if (!x)
            return false;
        if (notify->atom == x11::Atom(x, "_NET_WM_STATE"))
            return remapping;  // a passing state, not Qt's business
        if (notify->atom != x11::Atom(x, "WM_STATE"))
            return false;
        // A deleted WM_STATE means the window manager let the window go, so it counts as
        // Withdrawn; otherwise the value is read back from the server.
        const uint32_t state = notify->state == XCB_PROPERTY_DELETE ? kWithdrawn : WmState(x, notify->window);
        // Any actual state other than Withdrawn shows that the window manager has the window, so a
        // waiting callback is queued.
        if (state != kWithdrawn && state != kNoState)
            Taken(notify->window);
        // Only windows being remapped can have the report hidden; for a window that is only waited
        // for, Qt always sees it.
        return remaps_.contains(notify->window) && Advance(notify->window, state);
    }

private:
    struct Remapping {
        QPointer<QWindow> window;
        Step step;
    };
    struct Waiting {
        QPointer<QWindow> window;
        std::function<void()> then;
    };

    // One step of handing the window over on the window manager's report of
    // `state`; whether Qt must not see the report.
    bool Advance(xcb_window_t id, uint32_t state)
    {
        // Both callers reach here with an entry for id, so operator[] adds none.
        Remapping& remap = remaps_[id];
        const x11::Connection x;
        // A destroyed QWindow (the QPointer is null) or a lost X connection abandons the handover
        // and lets Qt see the report.
        if (!remap.window || !x) {
            remaps_.remove(id);
            return false;
        }
        switch (remap.step) {
        case Step::AwaitIconic:
            if (state == kIconic) {
                remap.step = Step::Withdrawing;
                Withdraw(x, id);
                return false;
            }
            remaps_.remove(id);  // restored before it got there
            return false;
        case Step::Withdrawing:
            // The withdrawal is confirmed by a Withdrawn state or a deleted WM_STATE; only then is
            // the class noted and the window mapped again. Every report in this step, stray Normal
            // and Iconic ones included, is hidden from Qt.
            if (state == kWithdrawn || state == kNoState) {
                remap.step = Step::Mapping;
                // Noting the class just before the map records what the window manager reads when
                // it takes the window on.
                NoteClassAtMap(*remap.window);
                MapMinimised(x, id);
            }
            return true;
        case Step::Mapping:
            // Withdrawn reports are still hidden until the window manager takes the remapped
            // window; the first other state ends the handover.
            if (state == kWithdrawn || state == kNoState)
                return true;
            remaps_.remove(id);
            return false;  // minimised (or restored) again: Qt sees it
        }
        return false;
    }

    void Taken(xcb_window_t id)
    {
        const auto found = waiting_.find(id);
        if (found == waiting_.end())
            return;
        // The entry is erased before the callback is queued, so each callback is queued at most
        // once.
        Waiting waiting = std::move(*found);
        waiting_.erase(found);
        if (!waiting.window)
            return;
        // Queued with the window as context, so then runs from the event loop after the filter
        // returns, and not at all if the window is destroyed first.
        QMetaObject::invokeMethod(
            waiting.window.data(), [then = std::move(waiting.then)] { then(); }, Qt::QueuedConnection);
    }

    // Compared in Instance to notice that a different QCoreApplication now exists.
    QCoreApplication* installedOn_ = nullptr;
    // Keyed by X window id.
    QHash<xcb_window_t, Remapping> remaps_;
    QHash<xcb_window_t, Waiting> waiting_;
};

}  // namespace

void NoteClassAtMap(QWindow& window)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    // Off X11, or before the native window exists, nothing is stored, and the class later counts
    // as known.
    if (x && id)
        window.setProperty(kClassAtMap, ClassOf(x, id));
}

bool ClassKnownToWindowManager(const QWindow& window)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    const QVariant atMap = window.property(kClassAtMap);
    // With nothing to compare (no X, no native window, or never noted) the class counts as known.
    return !x || !id || !atMap.isValid() || atMap.toByteArray() == ClassOf(x, id);
}

void RemapMinimised(QWindow& window)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    if (!x || !id)
        return;
    const uint32_t state = WmState(x, id);
    // Withdrawn or stateless windows are skipped; a Normal one waits in AwaitIconic until it is
    // minimised.
    if (state == kIconic || state == kNormal)
        Watch::Instance().Remap(window, id, state);
}

void WhenWindowManagerTakes(QWindow& window, std::function<void()> then)
{
    const x11::Connection x;
    const xcb_window_t id = x11::ExistingWindow(window);
    // Off X11, or without a native window, then is dropped and never called.
    if (x && id)
        Watch::Instance().Wait(window, id, std::move(then));
}

}  // namespace zyurven
