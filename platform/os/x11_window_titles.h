#pragma once
#include <QByteArray>

// True when an X display is reachable and one of its managed top-level windows (the window
// manager's _NET_CLIENT_LIST on each screen's root window) is titled exactly utf8Title,
// read from _NET_WM_NAME or, where a window has none, from WM_NAME.
bool x11ManagedWindowTitled(const QByteArray& utf8Title);
