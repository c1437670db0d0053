/*
 * Talks to the X server over its own xcb connection, apart from the one Qt uses. Each query sends
 * a request and blocks for its reply, which is freed on leaving the scope; a failed request gives
 * a null reply, turned into an empty or false result. Values builds on Bytes, which builds on
 * Atom, and WindowsOf reads each window's process through Values.
 */
#include "X11Client.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Replies of the X client library are freed with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

} // namespace

// xcb_connect does not return null on failure but a connection in an error state, so ask
// Connected() before relying on the other methods.
X11Client::X11Client() : m_connection(xcb_connect(nullptr, nullptr)) {}

X11Client::~X11Client() {
    xcb_disconnect(m_connection);
}

bool X11Client::Connected() const {
    return xcb_connection_has_error(m_connection) == 0;
}

uint32_t X11Client::Atom(const char* name) {
    // The 0 makes the server create an unknown atom instead of answering none.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

QByteArray X11Client::Bytes(uint32_t window, const char* property) {
    // The length counts 4-byte units, so up to 64 MiB are read; the 0 before the window keeps the
    // property in place.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
        nullptr));
    if (!reply)
        return {};
    // Copies the bytes, since the reply that holds them is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<uint32_t> X11Client::Values(uint32_t window, const char* property) {
    const QByteArray bytes = Bytes(window, property);
    // Rounds down: 10 bytes give two values and the last two bytes are left out.
    std::vector<uint32_t> values(size_t(bytes.size()) / sizeof(uint32_t));
    if (!values.empty())  // an empty vector's data() may be null, which memcpy never takes
        std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(uint32_t));
    return values;
}

std::vector<uint32_t> X11Client::WindowsOf(qint64 processId) {
    std::vector<uint32_t> windows;
    // The root window of the first screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // A window that closed since the tree was read gives no values and is skipped.
        const std::vector<uint32_t> pid = Values(children[i], "_NET_WM_PID");
        if (!pid.empty() && qint64(pid.front()) == processId)
            windows.push_back(children[i]);
    }
    return windows;
}

// Viewable means that the window and all its ancestors are mapped; a window that is gone counts as
// not viewable.
bool X11Client::IsViewable(uint32_t window) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void X11Client::SendClose(uint32_t window) {
    // Zeroed so that the unused data words go out as 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // A server that sees this client hang up before it has read the message
    // drops it: the round trip makes sure it was handled.
    Sync();
}

// The focus itself is not wanted. The server handles one client's requests in order, so this reply
// shows that the earlier ones are done; waiting for it also flushes the queued requests.
void X11Client::Sync() {
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}
