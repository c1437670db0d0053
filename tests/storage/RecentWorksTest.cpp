/*
 * Checks that the list of recent works and its registry slots stay in step, inside a sandboxed
 * registry. Tests either write raw numbered slots and call LoadRecentWorks, or change the list
 * through its functions; then they read both sides back as "folder|name" lines, so one comparison
 * covers content and order. The list and its hooks outlive a test, so the fixture reloads the list
 * once the sandbox is up and clears the hooks before it goes down.
 */
#include "storage/RecentWorks.h"

#include "foundation/files/lib_Registry.h"
#include "model/ModelHooks.h"
#include "platform/RegistryHive.h"

#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("\\Software\\Quillon\\Brindle\\WorkList");

class RecentWorks : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        LoadRecentWorks(); // an empty list from the fresh registry
    }
    void TearDown() override {
        ModelHooks().recentWorks = {};
        RegistrySandbox::TearDown();
    }

    // Writes past the list's own functions, so a test can build gaps and empty folders. Slot "001"
    // gives the values 001WorkFolder and 001WorkName.
    static void writeSlot(const QString& slot, const QString& folder, const QString& name) {
        WriteRegistryString(RegistryRoot::CurrentUser, kKey, slot + "WorkFolder", folder);
        WriteRegistryString(RegistryRoot::CurrentUser, kKey, slot + "WorkName", name);
    }
    // The registry's slots as "folder|name" lines, in value order of the slots.
    static QStringList storedSlots() {
        const QStringList names = RegistryHive(RegistryRoot::CurrentUser).valueNames(kKey);
        QStringList out;
        for (int i = 0;; ++i) {
            const QString slot = QString::asprintf("%03d", i);
            // The first missing number ends the walk: with 000 and 002 stored, only 000 is
            // returned. Tests that care about leftovers count the raw values as well.
            if (!names.contains(slot + "WorkFolder", Qt::CaseInsensitive))
                break;
            out << ReadRegistryString(RegistryRoot::CurrentUser, kKey, slot + "WorkFolder", {}) + "|" +
                       ReadRegistryString(RegistryRoot::CurrentUser, kKey, slot + "WorkName", {});
        }
        return out;
    }
    static QStringList listed() {
        QStringList out;
        for (int i = 0; i < RecentWorkCount(); ++i)
            out << RecentWorkFolder(i) + "|" + RecentWorkName(i);
        return out;
    }

    // Loading drops works whose folder is not on disk, so tests that load need real folders.
    TestFolder m_works;
};

} // namespace

TEST_F(RecentWorks, LoadingDropsVanishedWorksAndClosesTheGaps) {
    const QString b = m_works.mkdir("B.card/Source");
    const QString c = m_works.mkdir("C.card/Source");
    writeSlot("000", m_works.file("Gone.card/Source"), "Gone");
    writeSlot("001", b, "B");
    writeSlot("002", c, "C");

    LoadRecentWorks();

    EXPECT_EQ(listed(), (QStringList{b + "|B", c + "|C"}));
    EXPECT_EQ(storedSlots(), listed());
    // Of 6 values 4 are left, as B and C now fill 000 and 001. The count also catches a
    // 002WorkName left without its folder, which storedSlots would not show.
    EXPECT_EQ(RegistryHive(RegistryRoot::CurrentUser).valueNames(kKey).size(), 4) << "slot 002 deleted";
}

TEST_F(RecentWorks, AnEmptyFirstFolderEndsTheList) {
    writeSlot("000", QString(), "Nameless");
    writeSlot("001", m_works.mkdir("B.card/Source"), "B");
    LoadRecentWorks();
    EXPECT_EQ(RecentWorkCount(), 0);
}

// Slots stored after the empty one never come back: the first write of the
// list removes them, so a work added later is the only one in the list.
TEST_F(RecentWorks, SlotsAfterTheEmptyOneGoWhenTheListIsNextWritten) {
    const QString a = m_works.mkdir("A.card/Source");
    const QString old = m_works.mkdir("Old.card/Source");
    writeSlot("000", a, "A");
    // Slot 001 is not written at all; a missing folder value ends the list as an empty one does.
    writeSlot("002", old, "Old");
    writeSlot("003", old, "Old again");
    LoadRecentWorks();
    ASSERT_EQ(listed(), QStringList{a + "|A"});
    EXPECT_EQ(RegistryHive(RegistryRoot::CurrentUser).valueNames(kKey).size(), 6) << "loading writes nothing";

    const QString b = m_works.mkdir("B.card/Source");
    AddRecentWork(b, "B");
    AddRecentWork(m_works.mkdir("C.card/Source"), "C");
    EXPECT_EQ(RegistryHive(RegistryRoot::CurrentUser).valueNames(kKey).size(), 6) << "three slots of two values";
    LoadRecentWorks();
    EXPECT_EQ(listed(), (QStringList{a + "|A", b + "|B", m_works.file("C.card/Source") + "|C"}));
}

TEST_F(RecentWorks, AddSetAndMoveToEndKeepTheRegistryInStep) {
    AddRecentWork("/w/A", "A");
    AddRecentWork("/w/B", "B");
    AddRecentWork("/w/C", "C");
    SetRecentWork(1, "/w/B2", "B2");
    SetRecentWork(7, "/w/X", "X"); // out of range: nothing
    // The list goes from A, B2, C to B2, C, A; the call with -1 below changes nothing.
    MoveRecentWorkToEnd(0);
    MoveRecentWorkToEnd(-1);

    EXPECT_EQ(listed(), (QStringList{"/w/B2|B2", "/w/C|C", "/w/A|A"}));
    EXPECT_EQ(storedSlots(), listed());
    EXPECT_EQ(RecentWorkFolder(3), QString());
}

TEST_F(RecentWorks, IndexOfFindsTheLastExactMatch) {
    // Adding does not merge equal folders: all three entries stay, at 0, 1 and 2.
    AddRecentWork("/w/Card", "first");
    AddRecentWork("/w/card", "other case");
    AddRecentWork("/w/Card", "second");
    EXPECT_EQ(IndexOfRecentWork("/w/Card"), 2);
    EXPECT_EQ(IndexOfRecentWork("/w/card"), 1);
    EXPECT_EQ(IndexOfRecentWork("/w/CARD"), -1);
}

TEST_F(RecentWorks, LoadingLetsTheCardModelUseTheList) {
    const TRecentWorksHooks& hooks = ModelHooks().recentWorks;
    ASSERT_TRUE(hooks.add && hooks.set && hooks.indexOf && hooks.nameOf);
    hooks.add("/w/A", "A");
    // The name is read back through the hook, so only the folder changes at index 0.
    hooks.set(hooks.indexOf("/w/A"), "/w/A2", hooks.nameOf(0));
    EXPECT_EQ(listed(), QStringList{"/w/A2|A"});
    EXPECT_EQ(storedSlots(), listed());
}
