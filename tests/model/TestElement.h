#pragma once
// A small element class for the model tests: it plugs into the element factory
// under "TTestElement", keeps one text of its own in "test.lx", and a recipient
// that records the names of the notifications an element sends.

#include "foundation/Z_NotificationRegistry.h"
#include "model/elements/Element.h"

#include <QStringList>
#include <functional>

class TTestElement : public TElement {
public:
    QString ClassName() const override { return QStringLiteral("TTestElement"); }
    QString GetFolderExtension() const override { return QStringLiteral(".picture"); }
    void LoadData() override;
    void SaveData() override;

    const QString& Note() const { return m_note; }
    void SetNote(const QString& note);

    int loadDataCalls = 0;
    int saveDataCalls = 0;

private:
    QString m_note;
};

// Registers "TTestElement" with the element factory; later calls do nothing.
void RegisterTestElementClass();

// Records "NName" for every notification; runs an optional action afterwards.
class TRecordRecepient : public TZRecepient {
public:
    explicit TRecordRecepient(QStringList* log) : m_log(log) {}
    void Notify(Notification& notification) override {
        *m_log << notification.GetName();
        if (onNotify)
            onNotify(notification);
    }
    std::function<void(Notification&)> onNotify;

private:
    QStringList* m_log;
};

// Registers a recorder on the element and returns it.
TRecordRecepient* Record(TElement& element, QStringList* log);

// A description of a whole tree, one line per element, for comparing trees.
QStringList Describe(const TElement& element);
