#include "platform/qt/x11window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <xcb/xcb.h>

namespace vcl::qt {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether the running window manager lists the atom in _NET_SUPPORTED.
bool Supported(xcb_connection_t* c, xcb_atom_t atom) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (r && r->format == 32) {
        auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(r));
        int n = xcb_get_property_value_length(r) / 4;
        for (int i = 0; i < n && !found; ++i) found = atoms[i] == atom;
    }
    std::free(r);
    return found;
}

// The window's _NET_FRAME_EXTENTS, when the window manager has set them.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t id, xcb_atom_t extents) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> m;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r));
        m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }
    std::free(r);
    return m;
}

// Qt asks for property changes on its top-level windows; this picks out the
// frame extents among them.
class FrameExtentsFilter final : public QAbstractNativeEventFilter {
public:
    FrameExtentsFilter(xcb_connection_t* c, std::function<void(WId, QMargins)> arrived)
        : c_(c), extents_(Atom(c, "_NET_FRAME_EXTENTS")), arrived_(std::move(arrived)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (change->atom != extents_ || change->state != XCB_PROPERTY_NEW_VALUE) return false;
        if (std::optional<QMargins> m = FrameExtents(c_, change->window, extents_)) arrived_(change->window, *m);
        return false;
    }

private:
    xcb_connection_t* c_;
    xcb_atom_t extents_;
    std::function<void(WId, QMargins)> arrived_;
};

} // namespace

void WatchFrameExtents(std::function<void(WId, QMargins)> arrived) {
    xcb_connection_t* c = Connection();
    if (!c || !QCoreApplication::instance()) return;
    static FrameExtentsFilter* filter = nullptr; // lives as long as the application
    if (filter) return;
    filter = new FrameExtentsFilter(c, std::move(arrived));
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

bool MoveClientTo(QWidget* window, QPoint client) {
    xcb_connection_t* c = Connection();
    if (!c || !window) return false;
    xcb_atom_t request = Atom(c, "_NET_MOVERESIZE_WINDOW");
    if (!Supported(c, request)) return false;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(window->winId());
    ev.type = request;
    // Static gravity: x and y are the client area's; asked for by the program
    // itself. The size goes along unchanged: fluxbox takes a request without
    // one as a request to grow the window by its frame.
    ev.data.data32[0] = XCB_GRAVITY_STATIC | 0xFu << 8 | 1u << 12;
    ev.data.data32[1] = static_cast<std::uint32_t>(client.x());
    ev.data.data32[2] = static_cast<std::uint32_t>(client.y());
    ev.data.data32[3] = static_cast<std::uint32_t>(window->width());
    ev.data.data32[4] = static_cast<std::uint32_t>(window->height());
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    return true;
}

void SetMotifHints(QWidget* window, const lnx::MotifHints& hints) {
    xcb_connection_t* c = Connection();
    if (!c || !window) return;
    const std::uint32_t data[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_atom_t atom = Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom, 32, 5, data);
    xcb_flush(c);
}

QMargins RequestFrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window) return {};
    xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!Supported(c, request)) return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    xcb_delete_property(c, id, extents);

    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = id;
    ev.type = request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);

    // The answer is a property on the window; Qt reads the events, so look for
    // the property itself, for a short while: a window manager that lists the
    // request answers within a round trip or two.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<QMargins> m = FrameExtents(c, id, extents)) return *m;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

} // namespace vcl::qt
