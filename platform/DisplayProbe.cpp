#include "DisplayProbe.h"

#include <QLibrary>

namespace {

// The three calls of the X client library (libxcb) the probe makes; it is
// loaded at run time, as Qt's platform plugin loads it.
struct TXcbConnection;
using TConnect = TXcbConnection* (*)(const char* display, int* screen);
using THasError = int (*)(TXcbConnection* connection);
using TDisconnect = void (*)(TXcbConnection* connection);

} // namespace

bool X11DisplayAnswers(const QByteArray& display) {
    QLibrary library(QStringLiteral("xcb"), 1);
    const auto connect = reinterpret_cast<TConnect>(library.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<THasError>(library.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<TDisconnect>(library.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return true;
    TXcbConnection* connection = connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const bool answers = connection && hasError(connection) == 0;
    // A connection in error is still freed by xcb_disconnect.
    if (connection)
        disconnect(connection);
    return answers;
}
