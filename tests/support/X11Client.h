#pragma once
// A second client of the X server the tests run on (xvfb-run): it sees the
// program's windows as a window manager or xprop does, and sends them what a
// window manager sends. Built only where the X client library's headers are
// (BRINDLE_TEST_XCB); its users skip unless Qt runs on X11.

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

class X11Client {
public:
    // Connects to the display of $DISPLAY.
    X11Client();
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool Connected() const;

    // A property of a window as it is stored: its bytes (8-bit formats) or
    // its values in the server's order (32-bit formats); empty when unset.
    QByteArray Bytes(uint32_t window, const char* property);
    std::vector<uint32_t> Values(uint32_t window, const char* property);

    // The top-level windows of a process (children of the root window whose
    // _NET_WM_PID names it), and whether one is shown on the screen.
    std::vector<uint32_t> WindowsOf(qint64 processId);
    bool IsViewable(uint32_t window);

    // WM_DELETE_WINDOW, as a window manager sends it when the user closes a
    // window (its title bar's close button, Alt+F4). Returns once the server
    // has handled it.
    void SendClose(uint32_t window);

    // The atom of a name (for the values of a property such as _NET_WM_STATE).
    uint32_t Atom(const char* name);

private:
    // Waits until the server has handled every request sent so far.
    void Sync();

    xcb_connection_t* m_connection;
};
