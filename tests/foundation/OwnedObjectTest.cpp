/*
 * Checks who deletes an object held by TOwnedObject: the holder when it goes or is reset, the new
 * holder after a move, the caller after a release, and the event loop after ResetLater. Where the
 * object's end must be seen, a QPointer watches it, as that turns null on destruction. Deferred
 * deletes are sent by hand.
 */
#include "foundation/OwnedObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

TEST(OwnedObject, DeletesWhatItHoldsWhenItGoesOrIsReset) {
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    {
        TOwnedObject<QObject> owner(first);
        owner.Reset(second);
        EXPECT_TRUE(first.isNull()) << "reset deletes the object held before";
        EXPECT_EQ(owner.Get(), second.data());
        TOwnedObject<QObject> moved = std::move(owner);
        EXPECT_FALSE(owner);
        EXPECT_FALSE(second.isNull()) << "a move hands the object on";
    }
    EXPECT_TRUE(second.isNull());
}

TEST(OwnedObject, LetsGoOfAnObjectItsParentDeletedFirst) {
    auto parent = std::make_unique<QObject>();
    TOwnedObject<QObject> child(new QObject(parent.get()));
    parent.reset();
    EXPECT_FALSE(child);
    EXPECT_EQ(child.Get(), nullptr);
    // Going now deletes nothing a second time.
}

TEST(OwnedObject, ReleasesWithoutDeletingAndDeletesLaterFromTheEventLoop) {
    QPointer<QObject> released = new QObject;
    TOwnedObject<QObject> owner(released);
    // Release leaves the deleting to the caller, so a unique_ptr takes the object at once. The
    // emptied owner can be filled again, as happens below.
    std::unique_ptr<QObject> taken(owner.Release());
    EXPECT_FALSE(owner);
    EXPECT_FALSE(released.isNull());

    QPointer<QObject> later = new QObject;
    owner.Reset(later);
    owner.ResetLater();
    EXPECT_FALSE(owner);
    EXPECT_FALSE(later.isNull()) << "still there until the event loop runs";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(later.isNull());
}
