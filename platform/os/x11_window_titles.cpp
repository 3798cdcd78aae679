/*
 * Connects to the display named by DISPLAY, gathers the window manager's client list from each
 * screen's root, and compares each window's title with the wanted UTF-8 bytes. Titles come from
 * _NET_WM_NAME when typed UTF8_STRING, else from WM_NAME converted to UTF-8 where its encoding
 * allows. All title requests go out before any reply is read, and every reply is collected and
 * freed.
 */
#include "platform/os/x11_window_titles.h"

#include <QString>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // only_if_exists is 1, so a name the server does not know yields XCB_ATOM_NONE instead of
    // being created.
    const auto cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name);
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The length argument counts 4-byte units: 16384 × 4 = 65536 bytes.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    // 64 KiB of title or window list is far beyond any real one.
    return xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384);
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    return {xcb_get_property_reply(c, cookie, nullptr), &std::free};
}

QByteArray bytesOf(const xcb_get_property_reply_t* reply)
{
    // Only 8-bit data is text; a missing reply or another format gives an empty array.
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

// WM_NAME in the encoding its type says, as UTF-8; null when it cannot be read faithfully.
QByteArray legacyTitle(const xcb_get_property_reply_t* reply, xcb_atom_t utf8String, xcb_atom_t compoundText)
{
    const QByteArray bytes = bytesOf(reply);
    // A window without WM_NAME answers with type NONE, giving a null result that never equals the
    // non-empty title.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    // STRING is Latin-1: é as byte 0xE9 becomes the UTF-8 bytes C3 A9.
    if (reply->type == XCB_ATOM_STRING)
        return QString::fromLatin1(bytes).toUtf8();
    if (reply->type == utf8String)
        return bytes;
    // Compound text without escape sequences or high bytes is plain ASCII.
    if (reply->type == compoundText) {
        for (char ch : bytes)
            if (static_cast<unsigned char>(ch) >= 0x80 || ch == '\x1b')
                return {};
        return bytes;
    }
    return {};
}

} // namespace

bool x11ManagedWindowTitled(const QByteArray& utf8Title)
{
    const char* display = std::getenv("DISPLAY");
    // An empty title never matches, and without DISPLAY there is no server to ask.
    if (utf8Title.isEmpty() || !display || !*display)
        return false;
    Connection connection(xcb_connect(display, nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return false;

    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8String = atom(c, "UTF8_STRING");
    const xcb_atom_t compoundText = atom(c, "COMPOUND_TEXT");
    // When no client has interned _NET_CLIENT_LIST, no screen can carry that list, so nothing is
    // found.
    if (clientList == XCB_ATOM_NONE)
        return false;

    std::vector<xcb_window_t> windows;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const auto list = property(c, askProperty(c, it.data->root, clientList));
        if (!list || list->type != XCB_ATOM_WINDOW || list->format != 32)
            continue;
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        // The value length is in bytes, so 12 bytes give three window ids.
        windows.insert(windows.end(), ids, ids + xcb_get_property_value_length(list.get()) / 4);
    }

    // Ask for every title first, then read the answers: one round trip instead of one a window.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows)
        cookies.emplace_back(askProperty(c, w, netWmName), askProperty(c, w, XCB_ATOM_WM_NAME));

    bool found = false;
    for (const auto& [netCookie, legacyCookie] : cookies) {
        const auto net = property(c, netCookie);
        const auto legacy = property(c, legacyCookie);
        if (found)
            continue; // still collect every reply, so none is left waiting
        // A _NET_WM_NAME of another type is ignored and WM_NAME decides instead.
        if (net && net->type == utf8String)
            found = bytesOf(net.get()) == utf8Title;
        else
            found = legacyTitle(legacy.get(), utf8String, compoundText) == utf8Title;
    }
    return found;
}
