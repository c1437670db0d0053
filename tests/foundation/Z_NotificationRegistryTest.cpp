#include "foundation/Z_NotificationRegistry.h"
#include "foundation/lib_ObjectStack.h"

#include "platform/Errors.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts how often notifications are made and destroyed.
struct Tally {
    int made = 0;
    int freed = 0;
};

class NPing : public Notification {
public:
    explicit NPing(Tally* tally) : m_tally(tally) { ++m_tally->made; }
    ~NPing() override { ++m_tally->freed; }

private:
    Tally* m_tally;
};

class NOther : public Notification {};

// Records what it hears into a shared log, runs an optional action, and notes its
// own destruction.
class TLogRecepient : public TZRecepient {
public:
    TLogRecepient(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    ~TLogRecepient() override { *m_log << "~" + m_name; }
    void Notify(Notification& notification) override {
        *m_log << m_name;
        if (onNotify && dynamic_cast<NPing*>(&notification))
            onNotify();
    }
    std::function<void()> onNotify;

private:
    QString m_name;
    QStringList* m_log;
};

struct Fixture {
    QStringList log;
    Tally tally;
    std::unique_ptr<TZNotificationRegistry> registry = std::make_unique<TZNotificationRegistry>();

    TLogRecepient* add(const QString& name, TZNotificationRegistry* to = nullptr) {
        return (to ? to : registry.get())->Register(std::make_unique<TLogRecepient>(name, &log));
    }
    void ping() { registry->NotifyAll(std::make_unique<NPing>(&tally)); }
};

} // namespace

TEST(Observer, BroadcastsInRegistrationOrderAndFreesTheNotification) {
    Fixture f;
    f.add("a");
    f.add("b");
    f.add("c");
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(f.tally.freed, 1);
    EXPECT_EQ(NPing(&f.tally).GetName(), "(anonymous namespace)::NPing");
}

TEST(Observer, RecipientsLeavingDuringABroadcastAreSkippedAndNobodyElseMissesIt) {
    Fixture f;
    TLogRecepient* a = f.add("a");
    TLogRecepient* b = f.add("b");
    TLogRecepient* c = f.add("c");
    TLogRecepient* d = f.add("d");
    bool first = true;
    a->onNotify = [&] { if (first) delete b; };          // destroys the next one
    c->onNotify = [&] { f.registry->Unregister(c); };    // removes itself
    d->onNotify = [&] { if (first) f.add("late"); };     // first heard next time
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"a", "~b", "c", "~c", "d"}));
    EXPECT_EQ(f.registry->Count(), 3);
    first = false;
    f.log.clear();
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"a", "d", "late"}));
    EXPECT_EQ(f.tally.freed, 2);
}

TEST(Observer, ARecipientMayDestroyItselfOrTheRegistryDuringABroadcast) {
    Fixture f;
    TLogRecepient* a = f.add("a");
    f.add("b");
    a->onNotify = [&] { delete a; };
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"a", "~a", "b"}));

    // The registry's owner goes away in the middle: the rest are destroyed with
    // it, not called, and the notification is freed once.
    f.log.clear();
    f.add("c")->onNotify = [&] { f.registry.reset(); };
    f.add("d");
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"b", "c", "~b", "~c", "~d"}));
    EXPECT_EQ(f.tally.freed, f.tally.made);
}

TEST(Observer, AThrowingRecipientStopsOnlyThatBroadcast) {
    Fixture f;
    f.add("a")->onNotify = [&] { f.add("added"); throw std::runtime_error("recipient failed"); };
    TLogRecepient* b = f.add("b");
    EXPECT_THROW(f.ping(), std::runtime_error);
    EXPECT_EQ(f.tally.freed, 1);
    f.registry->Unregister(b); // the registry is usable again: no broadcast is left open
    EXPECT_EQ(f.log, (QStringList{"a", "~b"}));
    f.log.clear();
    f.registry->NotifyAll(std::make_unique<NOther>());
    EXPECT_EQ(f.log, (QStringList{"a", "added"}));
}

TEST(Observer, BroadcastsNestAndRecipientsIgnoreOtherKinds) {
    Fixture f;
    TZNotificationRegistry other;
    f.add("inner", &other);
    f.add("a")->onNotify = [&] {
        other.NotifyAll(std::make_unique<NOther>());
        f.registry->NotifyAll(std::make_unique<NOther>());
    };
    f.add("b");
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"a", "inner", "a", "b", "b"}));
}

TEST(Observer, RegisteringElsewhereMovesARecipientWithoutDestroyingIt) {
    Fixture f;
    TZNotificationRegistry second;
    TLogRecepient* a = f.add("a");
    TLogRecepient* b = f.add("b");
    second.Register(*a);
    EXPECT_EQ(a->Registry(), &second);
    EXPECT_FALSE(f.registry->Contains(a));
    EXPECT_EQ(f.registry->Count(), 1);
    f.ping();
    EXPECT_EQ(f.log, QStringList{"b"});

    // Registered again where it is, it moves to the end.
    f.add("c");
    f.registry->Register(*b);
    f.log.clear();
    f.ping();
    EXPECT_EQ(f.log, (QStringList{"c", "b"}));

    // Unregistering one that is not there does nothing; a recipient that belongs
    // to no registry can only be registered as a new one.
    TLogRecepient stray("stray", &f.log);
    f.registry->Unregister(&stray);
    f.registry->Unregister(nullptr);
    EXPECT_EQ(f.registry->Count(), 2);
    EXPECT_THROW(f.registry->Register(stray), EAssertionFailed);
}

TEST(Observer, DestroyingARegistryDestroysItsRecipients) {
    Fixture f;
    f.add("a");
    f.add("b");
    f.add("c");
    // A registry can itself be a recipient of another one, and leaves it when it goes.
    TZNotificationRegistry outer;
    auto* nested = outer.Register(std::move(f.registry));
    outer.Unregister(nested);
    EXPECT_EQ(f.log, (QStringList{"~a", "~b", "~c"}));
    EXPECT_EQ(outer.Count(), 0);
}

TEST(Observer, ObjectNotificationsCarryATypedReference) {
    int value = 7;
    const NObjectNotification n(&value);
    EXPECT_EQ(n.Object<int>(), &value);
    EXPECT_EQ(n.Object<double>(), nullptr);
    EXPECT_EQ(n.ObjectAddress(), &value);
}

TEST(ObjectStack, PushPopTop) {
    const auto stack = CreateObjectStack<int>();
    int a = 1, b = 2;
    EXPECT_EQ(stack->Top(), nullptr);
    stack->Push(&a);
    stack->Push(&b);
    EXPECT_EQ(stack->Top(), &b);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(stack->Pop(), &b);
    EXPECT_EQ(stack->Top(), &a);
    EXPECT_TRUE(stack->Contains(&a));
    EXPECT_FALSE(stack->Contains(&b));
    stack->Pop();
    EXPECT_THROW(stack->Pop(), EAssertionFailed);
}
