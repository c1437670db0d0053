#pragma once
// A stand-in for the card window in the model tests: it shows a card and
// records every call the lists and the history make on it into a shared log
// ("A1 front", "A1 enable" ...). A test that wants the history's hints gives it
// a recipient.

#include "foundation/Z_NotificationRegistry.h"
#include "model/CardWindowBase.h"

#include <QStringList>

#include <memory>

class TCardHistory;

class TTestCardWindow : public TCardWindowBase {
public:
    TTestCardWindow(QString name, TCard* card, QStringList* log);
    // As the real window does: out of the windows list while still whole.
    ~TTestCardWindow() override;

    TCard* Card() const override { return m_card; }
    TCardHistory* History() const override { return history; }
    TZRecepient* CardRecepient() const override { return cardRecepient.get(); }
    void BringToFront() override { record("front"); }
    void EnableControls() override { record("enable"); }
    void DisableControls() override { record("disable"); }
    void HideWindow() override { record("hide"); }
    void ShowWindow() override { record("show"); }
    void RebuildCardView() override { record("rebuild"); }
    void ReleaseWindow() override {
        released = true;
        record("release");
    }

    TCardHistory* history = nullptr;
    std::unique_ptr<TZRecepient> cardRecepient;
    bool released = false;

private:
    void record(const QString& what) { *m_log << m_name + " " + what; }

    QString m_name;
    TCard* m_card;
    QStringList* m_log;
};

// Records the name of every notification, with its index when it carries one
// ("NWindowAdded 0"), into a log.
class TListRecepient : public TZRecepient {
public:
    explicit TListRecepient(QStringList* log) : m_log(log) {}
    void Notify(Notification& notification) override;

private:
    QStringList* m_log;
};
