#pragma once
// Whether an X11 display answers, asked before the application object is made
// on it: Qt ends the process without a word of its own when it cannot reach
// the display it was given.

#include <QByteArray>

// Connects to the display (empty: the DISPLAY variable's) and goes again.
// True when the connection was made, and also when the X client library is
// not there to ask (Qt's platform plugin then has its say).
bool X11DisplayAnswers(const QByteArray& display = {});
