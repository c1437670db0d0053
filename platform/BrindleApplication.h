#pragma once
// The application object of the card program: a QApplication whose event
// delivery catches every exception that an event handler lets out and hands it
// to the crash reporter, so that no exception crosses Qt's event loop. The
// event that failed is dropped (notify answers false) and the program keeps
// running.

#include <QApplication>

class TBrindleApplication : public QApplication {
    Q_OBJECT
public:
    // Installs the crash reporter in its default folder when it is not
    // installed yet.
    TBrindleApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What notify does: delivers the event through QApplication::notify of the
    // running application object and hands an exception that escapes to the
    // crash reporter. Public so that a program running a plain QApplication
    // (the tests) can deliver events the same way.
    static bool notifyGuarded(QObject* receiver, QEvent* event);
};
