// SPDX-License-Identifier: GPL-3.0-or-later
#include "HiddenWindows.h"

#include <QHash>
#include <QString>

#include <cstdlib>

#include "platform/X11Connection.h"

namespace zyurven {

namespace {

// What a window had before it was first dressed.
struct Own {
    // Each property is kept with its type, so Undress can write back exactly what Qt had set.
    x11::Property windowClass, name, legacyName;
};
// The record outlives each call. Dress adds windows to it; Undress and the pruning of vanished
// windows remove them.
QHash<xcb_window_t, Own>& Dressed()
{
    static QHash<xcb_window_t, Own> dressed;
    return dressed;
}

// The children of the root window that this client made: its windows'
// numbers share the client's base.
QList<xcb_window_t> OwnRootChildren(const x11::Connection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    QList<xcb_window_t> own;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.Root()), nullptr);
    if (!tree)
        return own;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        // For example, with base 0x04000000 and mask 0x001FFFFF, window 0x04000123 masks to the
        // base and counts as ours.
        if ((children[i] & ~setup->resource_id_mask) == setup->resource_id_base)
            own.append(children[i]);
    }
    // xcb allocates the reply, and the caller frees it.
    std::free(tree);
    return own;
}

void Restore(const x11::Connection& x, xcb_window_t window, xcb_atom_t atom, const x11::Property& own)
{
    x11::Write(x, window, atom, own.type, own.value);
}

void Dress(const x11::Connection& x, xcb_window_t window, const QByteArray& appName, const QByteArray& className)
{
    const xcb_atom_t netName = x11::Atom(x, "_NET_WM_NAME");
    const xcb_atom_t utf8 = x11::Atom(x, "UTF8_STRING");
    // Originals are recorded only on the first Dress, so a later call with another class still
    // works from what Qt set.
    if (!Dressed().contains(window))
        Dressed().insert(window,
                         {x11::Read(x, window, XCB_ATOM_WM_CLASS), x11::Read(x, window, netName),
                          x11::Read(x, window, XCB_ATOM_WM_NAME)});
    const Own& own = Dressed()[window];
    // A window that had no WM_CLASS gets none. Otherwise className is written twice, each
    // NUL-terminated, as both instance and class.
    if (own.windowClass.type != XCB_ATOM_NONE)
        x11::Write(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, className + '\0' + className + '\0');
    // The names as they were, with the application's name replaced.
    const QString name = QString::fromUtf8(own.name.value);
    // The legacy name is used only when its type is STRING; any other type leaves WM_NAME
    // untouched.
    const QString legacy = own.legacyName.type == XCB_ATOM_STRING ? QString::fromUtf8(own.legacyName.value) : QString();
    const QString from = QString::fromUtf8(appName);
    const QString to = QString::fromUtf8(className);
    // Each name is rebuilt from the recorded original, so repeated calls never replace inside a
    // name that was already replaced.
    if (name.contains(from))
        x11::Write(x, window, netName, utf8, QString(name).replace(from, to).toUtf8());
    if (legacy.contains(from))
        x11::WriteText(x, window, XCB_ATOM_WM_NAME, QString(legacy).replace(from, to));
}

void Undress(const x11::Connection& x, xcb_window_t window)
{
    // take removes the record, so a later Dress reads the originals afresh.
    const Own own = Dressed().take(window);
    if (own.windowClass.type != XCB_ATOM_NONE)
        Restore(x, window, XCB_ATOM_WM_CLASS, own.windowClass);
    // Both names are written back unconditionally, unlike the class, which is restored only if the
    // window had one.
    Restore(x, window, x11::Atom(x, "_NET_WM_NAME"), own.name);
    Restore(x, window, XCB_ATOM_WM_NAME, own.legacyName);
}

}  // namespace

void DressHiddenWindows(const QByteArray& appName, const QByteArray& className, const QList<WId>& skip)
{
    const x11::Connection x;
    // With no X connection or no application name, there is nothing to look for.
    if (!x || appName.isEmpty())
        return;
    const QList<xcb_window_t> own = OwnRootChildren(x);
    // Windows gone since they were dressed are forgotten.
    for (auto it = Dressed().begin(); it != Dressed().end();) {
        // Windows no longer among our root children are erased while iterating, since erase
        // answers the next position.
        it = own.contains(it.key()) ? std::next(it) : Dressed().erase(it);
    }
    for (const xcb_window_t window : own) {
        if (skip.contains(static_cast<WId>(window)))
            continue;
        if (!className.isEmpty())
            Dress(x, window, appName, className);
        else if (Dressed().contains(window))
            Undress(x, window);
    }
    // The queued property writes are flushed before the connection goes out of scope.
    x.Flush();
}

}  // namespace zyurven
