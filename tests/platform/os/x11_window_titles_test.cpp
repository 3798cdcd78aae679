/*
 * Tests WindowTitleRegistry::hasX11Window on a live X display by acting as its window manager: the
 * fixture creates small top-level windows with a title property and lists them in the root
 * window's _NET_CLIENT_LIST. A title counts only when it matches whole, taken from _NET_WM_NAME as
 * UTF-8 or from WM_NAME as Latin-1. A window found this way makes exists true while isHeld stays
 * false, since no entry holds the title.
 */
#include "platform/os/window_title_registry.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Plays the window manager on a display that has none: top-level windows with titles, listed in
// the root window's _NET_CLIENT_LIST. Skips where no display is reachable or a real window
// manager keeps that list.
class X11WindowTitlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no X display";
        c = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(c))
            GTEST_SKIP() << "X display not reachable";
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        clientList = atom("_NET_CLIENT_LIST");
        // Asks for one item of any type; a reply whose type is NONE means the root has no client
        // list, so no window manager keeps one.
        auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_ANY, 0, 1), nullptr);
        const bool managed = reply && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        if (managed)
            GTEST_SKIP() << "a window manager keeps the client list";
    }

    // c stays null when the test was skipped before connecting; otherwise the client list and
    // every window made here are removed before disconnecting.
    void TearDown() override
    {
        if (!c)
            return;
        if (clientList != XCB_ATOM_NONE)
            xcb_delete_property(c, root, clientList);
        for (xcb_window_t w : windows)
            xcb_destroy_window(c, w);
        xcb_flush(c);
        xcb_disconnect(c);
    }

    xcb_atom_t atom(const char* name)
    {
        auto* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        // Falls back to NONE when the server gives no reply.
        const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    void addWindow(xcb_atom_t property, xcb_atom_t type, const QByteArray& title)
    {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // Format 8 with the title's byte count, so no trailing zero is stored.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(title.size()),
                            title.constData());
        windows.push_back(w);
        // Replaces the whole client list with every window made so far: format 32, one item per
        // window.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, clientList, XCB_ATOM_WINDOW, 32,
                            static_cast<uint32_t>(windows.size()), windows.data());
        // Syncs so the server has handled every request before the registry looks.
        xcb_aux_sync();
    }

    // Getting the input focus needs a reply, which the server sends only after it has handled all
    // earlier requests on the connection.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    std::vector<xcb_window_t> windows;
};

TEST_F(X11WindowTitlesTest, ManagedWindowWithTheWholeTitleCounts)
{
    const QString title = QStringLiteral("Velmi通讯录");
    EXPECT_FALSE(WindowTitleRegistry::hasX11Window(title));

    // This window's title only begins with the one searched for, which must not count.
    addWindow(atom("_NET_WM_NAME"), atom("UTF8_STRING"), (title + QStringLiteral(" 2")).toUtf8());
    EXPECT_FALSE(WindowTitleRegistry::hasX11Window(title)) << "a title that only begins with it";

    addWindow(atom("_NET_WM_NAME"), atom("UTF8_STRING"), title.toUtf8());
    EXPECT_TRUE(WindowTitleRegistry::hasX11Window(title));
    EXPECT_TRUE(WindowTitleRegistry::exists(title));
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
}

TEST_F(X11WindowTitlesTest, OldStyleLatin1TitleCountsWhereThereIsNoUtf8One)
{
    const QString title = QStringLiteral("Café");
    addWindow(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title.toLatin1());
    EXPECT_TRUE(WindowTitleRegistry::hasX11Window(title));
    // A prefix of a Latin-1 title does not count either.
    EXPECT_FALSE(WindowTitleRegistry::hasX11Window(QStringLiteral("Caf")));
}

} // namespace
