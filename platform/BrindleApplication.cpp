/*
 * Sends event delivery through one static guard, which the virtual override and outside callers
 * share. The text describing a failed delivery is built only after something was thrown, from the
 * receiver's class noted beforehand and the event.
 */
#include "BrindleApplication.h"

#include "CrashReporter.h"

#include <QEvent>
#include <QMetaEnum>

namespace {

// "the event MouseButtonPress (2) sent to a QPushButton"
QString deliveryText(const QMetaObject* receiverClass, const QEvent* event) {
    const int type = event ? int(event->type()) : -1;
    // valueToKey gives null for a number the enum does not name: type 1001 reads "the event User
    // (1001)", and a null event "User (-1)".
    const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return QStringLiteral("the event %1 (%2) sent to a %3")
        .arg(QString::fromLatin1(typeName ? typeName : "User"))
        .arg(type)
        .arg(QString::fromLatin1(receiverClass ? receiverClass->className() : "QObject"));
}

} // namespace

TBrindleApplication::TBrindleApplication(int& argc, char** argv) : QApplication(argc, argv) {
    if (!CrashReporter::IsInstalled())
        CrashReporter::Install();
}

bool TBrindleApplication::notify(QObject* receiver, QEvent* event) {
    return notifyGuarded(receiver, event);
}

bool TBrindleApplication::notifyGuarded(QObject* receiver, QEvent* event) {
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());
    // Taken before delivery: a handler may delete its receiver before it throws.
    const QMetaObject* receiverClass = receiver ? receiver->metaObject() : nullptr;
    try {
        // The qualified call skips the virtual override; a plain notify would come back here and
        // recurse without end.
        return app->QApplication::notify(receiver, event);
    } catch (...) {
        CrashReporter::ReportException(std::current_exception(), deliveryText(receiverClass, event));
        return false;
    }
}
