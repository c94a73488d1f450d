// The X windows of ours that no window manager frames and no task list
// shows, but that any program may read on the X server: Qt's client leader
// and its selection owner, pop-up menus and lists, windows made but never
// shown. Qt names them after the application ("zyurven") and gives the
// pop-ups its class.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGui/qwindowdefs.h>

namespace zyurven {

// Dresses every window this program made among the root window's children
// (where unframed windows stay), except those in `skip`: a class of its own
// becomes `className`, and `appName` in its names (_NET_WM_NAME, WM_NAME)
// becomes `className`, as Qt would have named them in a program of that
// class. An empty className gives each window what it had before. Does
// nothing off X11.
void DressHiddenWindows(const QByteArray& appName, const QByteArray& className, const QList<WId>& skip);

}  // namespace zyurven
