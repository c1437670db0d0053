/*
 * Drives the element tree through its public calls and checks change marks, notifications, layer
 * order, folders and destruction, then the factory that turns class names into objects. Many tests
 * start from a Tree, whose root has a real folder because adding and deleting children makes and
 * removes folders on disk. Recorders append notification names to a QStringList, so one comparison
 * checks both what was sent and in what order. Such a list must outlive the element it records,
 * since destroying the element sends one more notification.
 */
#include "TestElement.h"
#include "model/elements/Element.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementNotifications.h"

#include "foundation/files/lib_Files.h"
#include "platform/Errors.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// A root element placed in a test folder, with a recorder on its registry.
struct Tree {
    // The order of these members matters: they are destroyed in reverse, so root goes first while
    // its recorder can still write to log, and the folder object goes last.
    TestFolder folder;
    QStringList log;
    std::unique_ptr<TElement> root = std::make_unique<TElement>();
    Tree() {
        root->SetFolder(folder.mkdir("Source"));
        Record(*root, &log);
    }
    // The tree owns the new child; the returned pointer is good only until that child or its layer
    // is deleted.
    TTestElement* add(int layer = 0, bool notify = true) {
        return static_cast<TTestElement*>(root->AddChild(std::make_unique<TTestElement>(), layer, notify));
    }
};

} // namespace

TEST(ElementTree, ANewElementHasItsDefaults) {
    TElement e;
    EXPECT_TRUE(e.Folder().isEmpty());
    EXPECT_EQ(e.Parent(), nullptr);
    EXPECT_EQ(e.LayerCount(), 0);
    EXPECT_FALSE(e.IsChanged());
    EXPECT_EQ((std::array{e.Left(), e.Top(), e.Width(), e.Height()}), (std::array{0.0, 0.0, 10.0, 10.0}));
    // Starting from 0 shows that the 1 expected for each comes from the call.
    double w = 0, h = 0;
    e.GetMinimumSize(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(e.GetFolderExtension(), ".xxx");
    EXPECT_EQ(e.ClassName(), "TElement");
}

TEST(ElementTree, BoundSettersIgnoreEqualValuesAndOtherwiseMarkAndNotify) {
    QStringList log; // outlives the element, whose recorder hears its end
    TElement e;
    Record(e, &log);
    // These repeat the defaults 0, 0, 10, 10, so neither a notification nor a change mark may
    // follow.
    e.SetLeft(0);
    e.SetWidth(10);
    e.SetBounds(0, 0, 10, 10);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(e.IsChanged());

    e.SetLeft(5);
    e.SetTop(6);
    e.SetWidth(7);
    e.SetHeight(8);
    EXPECT_EQ(log.size(), 4);
    EXPECT_TRUE(e.IsChanged());
    log.clear();
    // All four values differ from 5, 6, 7 and 8, yet a single call sends a single notification,
    // where the four setters above sent four.
    e.SetBounds(1, 2, 3, 4);
    EXPECT_EQ(log, QStringList{"NChangeBounds"});
    EXPECT_EQ((std::array{e.Left(), e.Top(), e.Width(), e.Height()}), (std::array{1.0, 2.0, 3.0, 4.0}));
}

TEST(ElementTree, AddChildGivesEachNewChildAFreeNumberedFolder) {
    Tree t;
    TTestElement* first = t.add();
    TTestElement* second = t.add(0, false);
    EXPECT_EQ(GetFileName(first->Folder()), "01.picture");
    EXPECT_EQ(GetFileName(second->Folder()), "02.picture");
    EXPECT_TRUE(IsExistingFolder(second->Folder()));
    // A first layer is made on demand, and only the notifying add says so.
    EXPECT_EQ(t.log, (QStringList{"NAddLayer", "NAddChild"}));
    EXPECT_EQ(t.root->LayerCount(), 1);
    EXPECT_EQ(first->Parent(), t.root.get());
    EXPECT_EQ(first->Layer(), t.root->GetLayer(0));
    EXPECT_TRUE(first->IsChanged() && t.root->IsChanged());

    // Copied now because first dangles after DeleteChild, while the path is still needed to see
    // that the folder is gone from disk.
    const QString firstFolder = first->Folder();
    QStringList childLog;
    Record(*first, &childLog);
    t.root->DeleteChild(first);
    EXPECT_EQ(childLog, QStringList{"NDeletingElement"});
    EXPECT_FALSE(IsExistingPath(firstFolder));
    EXPECT_EQ(t.root->ChildCount(), 1);
    EXPECT_EQ(GetFileName(t.add()->Folder()), "01.picture"); // the free number again
}

TEST(ElementTree, LayersKeepTheFlatChildOrder) {
    Tree t;
    for (int i = 0; i < 3; ++i)
        t.root->AddLayer();
    TTestElement* a = t.add(0);
    TTestElement* b = t.add(2);
    TTestElement* c = t.add(1);
    TTestElement* d = t.add(99); // clamped to the top layer
    // Reads the children afresh at each call, so the same lambda shows the order after every move
    // below.
    const auto order = [&] {
        std::vector<TElement*> v;
        for (int i = 0; i < t.root->ChildCount(); ++i)
            v.push_back(t.root->GetChild(i));
        return v;
    };
    // Children are counted layer by layer from the bottom, and in order of insertion within a
    // layer: [a] [c] [b d].
    EXPECT_EQ(order(), (std::vector<TElement*>{a, c, b, d}));
    EXPECT_EQ(d->Layer()->Index(), 2);

    t.log.clear();
    // The layers now hold [] [c] [b d a]; the emptied layer 0 stays in place.
    a->MoveToLayer(2); // on top of layer 2
    EXPECT_EQ(order(), (std::vector<TElement*>{c, b, d, a}));
    EXPECT_EQ(t.log, QStringList{"NChildsOrderChanged"});

    TElementLayer* top = t.root->GetLayer(2);
    // The whole layer moves with its children, giving [b d a] [] [c]; the layer pointer stays
    // valid and only its index changes.
    t.root->MoveLayer(top, -1); // to the bottom
    EXPECT_EQ(order(), (std::vector<TElement*>{b, d, a, c}));
    EXPECT_EQ(top->Index(), 0);
    // Above layer n as it stood before the move; the last layer as n: to the top.
    t.root->MoveLayer(top, 2);
    EXPECT_EQ(t.root->GetLayer(2), top);
    EXPECT_EQ(order(), (std::vector<TElement*>{c, b, d, a}));
    TElementLayer* empty = t.root->GetLayer(0);
    t.root->MoveLayer(empty, 7); // past the end: to the top
    EXPECT_EQ(t.root->GetLayer(2), empty);
    t.log.clear();
    // Even a move that changes nothing sends the notification, as the log below shows.
    t.root->MoveLayer(t.root->GetLayer(1), 1); // above itself: stays
    EXPECT_EQ(t.root->GetLayer(1), top);
    EXPECT_EQ(t.log, QStringList{"NChildsOrderChanged"});
    for (int i = 0; i < t.root->LayerCount(); ++i)
        EXPECT_EQ(t.root->GetLayer(i)->Index(), i);
}

TEST(ElementTree, DeleteLayerDeletesItsElementsTopFirst) {
    Tree t;
    t.root->AddLayer();
    t.root->DeleteLayer(t.root->GetLayer(0)); // the only layer stays
    EXPECT_EQ(t.root->LayerCount(), 1);

    t.root->AddLayer();
    TTestElement* low = t.add(1);
    TTestElement* high = t.add(1);
    TTestElement* other = t.add(0);
    QStringList deleted;
    // Both recorders write the same notification name, so each hook adds its own word after it;
    // the pairs then tell which element went first.
    Record(*low, &deleted)->onNotify = [&](Notification&) { deleted << "low"; };
    Record(*high, &deleted)->onNotify = [&](Notification&) { deleted << "high"; };
    const QString lowFolder = low->Folder();
    t.log.clear();
    TElementLayer* layer = t.root->GetLayer(1);
    t.root->DeleteLayer(layer);
    EXPECT_EQ(t.log, QStringList{"NDeletingLayer"});
    EXPECT_EQ(deleted, (QStringList{"NDeletingElement", "high", "NDeletingElement", "low"}));
    EXPECT_FALSE(IsExistingPath(lowFolder));
    EXPECT_EQ(t.root->LayerCount(), 1);
    EXPECT_EQ(t.root->ChildCount(), 1);
    EXPECT_EQ(t.root->GetChild(0), other);

    // Deleting an empty layer still marks the element changed.
    t.root->AddLayer();
    // Saving clears the marks left by the adds above; otherwise IsChanged would be true whatever
    // DeleteLayer did.
    SaveElement(t.root.get());
    ASSERT_FALSE(t.root->IsChanged());
    t.root->DeleteLayer(t.root->GetLayer(1));
    EXPECT_TRUE(t.root->IsChanged());
    // A layer of another element is refused with an exception.
    TElement stranger;
    EXPECT_THROW(t.root->DeleteLayer(stranger.AddLayer()), EAssertionFailed);
}

TEST(ElementTree, SetFolderMovesTheChildrenBelowTheOldPath) {
    Tree t;
    TTestElement* inside = t.add();
    TElement* grandchild = inside->AddChild(std::make_unique<TTestElement>(), 0, false);
    TTestElement* elsewhere = t.add();
    TTestElement* lookalike = t.add();
    const QString old = t.root->Folder();
    elsewhere->SetFolder("/elsewhere/03.picture");
    lookalike->SetFolder(old + "Copy/04.picture"); // shares the prefix without the "/"
    // A folder below the old path keeps its tail: "Source/01.picture/01.picture" becomes
    // "Renamed/Source/01.picture/01.picture". The match needs the "/" after the old path, so
    // "SourceCopy/04.picture" is left as it was.
    t.root->SetFolder(t.folder.file("Renamed/Source"));
    EXPECT_EQ(inside->Folder(), t.folder.file("Renamed/Source/01.picture"));
    EXPECT_EQ(grandchild->Folder(), t.folder.file("Renamed/Source/01.picture/01.picture"));
    EXPECT_EQ(elsewhere->Folder(), "/elsewhere/03.picture");
    EXPECT_EQ(lookalike->Folder(), old + "Copy/04.picture");
}

TEST(ElementTree, DestroyingAnElementDestroysItsChildrenAndRecipients) {
    QStringList log;
    auto root = std::make_unique<TElement>();
    // The hook below needs this raw pointer because reset() sets root to null before it deletes
    // the element.
    TElement* rootElement = root.get();
    TElement* child = root->InsertIntoLayer(std::make_unique<TElement>(), 0);
    TElement* grandchild = child->InsertIntoLayer(std::make_unique<TElement>(), 0);
    Record(*root, &log)->onNotify = [&](Notification&) { log << "root"; };
    Record(*child, &log)->onNotify = [&](Notification& n) {
        // The parent's tree no longer holds the child while it is being destroyed.
        log << QStringLiteral("child (%1 left)").arg(rootElement->ChildCount());
        // The cast holds because the recorders are attached after the inserts, so destruction is
        // all that this one hears.
        EXPECT_EQ(static_cast<NDeletingElement&>(n).Element(), child);
    };
    Record(*grandchild, &log)->onNotify = [&](Notification&) { log << "grandchild"; };
    root.reset();
    // Parents report before their children: root, then child, then grandchild.
    EXPECT_EQ(log, (QStringList{"NDeletingElement", "root", "NDeletingElement", "child (0 left)",
                                "NDeletingElement", "grandchild"}));
}

TEST(ElementTree, ARecipientMayDeleteItsElementDuringABroadcast) {
    Tree t;
    TTestElement* child = t.add();
    QStringList log;
    Record(*child, &log)->onNotify = [&](Notification& n) {
        // The type check is needed because this recorder also hears the NDeletingElement that its
        // own DeleteChild causes, and must not delete a second time.
        if (dynamic_cast<NChangeBounds*>(&n))
            t.root->DeleteChild(child);
    };
    Record(*child, &log);
    child->SetLeft(3);
    // The first recorder logs the change and deletes the child, and both then log the deletion.
    // The second never hears NChangeBounds, as the broadcast ends with its element.
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NDeletingElement", "NDeletingElement"}));
    EXPECT_EQ(t.root->ChildCount(), 0);
}

TEST(ElementFactory, MapsClassNamesToCreators) {
    RegisterTestElementClass();
    EXPECT_TRUE(IsElementClassRegistered("TTestElement"));
    EXPECT_TRUE(IsElementClassRegistered("ttestELEMENT"));
    EXPECT_FALSE(IsElementClassRegistered("TCardboard"));
    EXPECT_NE(dynamic_cast<TTestElement*>(CreateElementByClassName("TTESTELEMENT").get()), nullptr);
    // An unknown or empty name gives a plain TElement, not null or an exception.
    EXPECT_EQ(CreateElementByClassName("TCardboard")->ClassName(), "TElement");
    EXPECT_EQ(CreateElementByClassName("")->ClassName(), "TElement");
    // Names are compared without regard to case, so this counts as registering TTestElement twice
    // and is refused.
    EXPECT_THROW(RegisterElementClass("ttestelement", [] { return std::make_unique<TElement>(); }),
                 EAssertionFailed);
}
