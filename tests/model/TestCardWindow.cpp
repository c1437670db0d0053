/*
 * Appends window calls and notifications to a log that the caller owns and that must outlive the
 * objects writing to it.
 */
#include "TestCardWindow.h"

#include "model/CardsList.h"
#include "model/WindowsList.h"

TTestCardWindow::TTestCardWindow(QString name, TCard* card, QStringList* log)
    : m_name(std::move(name)), m_card(card), m_log(log) {}

TTestCardWindow::~TTestCardWindow() {
    // The list may not exist at this point, and then there is nothing to leave.
    if (TWindowsList* list = WindowsList())
        list->Remove(this);
}

void TListRecepient::Notify(Notification& notification) {
    QString line = notification.GetName();
    if (const auto* indexed = dynamic_cast<NIndexNotification*>(&notification))
        line += " " + QString::number(indexed->Index());
    if (const auto* indexed = dynamic_cast<NWindowIndexNotification*>(&notification))
        line += " " + QString::number(indexed->Index());
    *m_log << line;
}
