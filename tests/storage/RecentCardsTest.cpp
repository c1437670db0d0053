// The card model keeps its entries in the real recent-works list.

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/ModelHooks.h"
#include "model/elements/ElementFiles.h"
#include "storage/RecentWorks.h"

#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class RecentCards : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        SetMainStorageFolder(m_storage.path());
        LoadRecentWorks();
    }
    void TearDown() override {
        ModelHooks() = {};
        RegistrySandbox::TearDown();
    }
    TestFolder m_storage;
};

} // namespace

TEST_F(RecentCards, NewRenamedAndMigratedCardsKeepTheirEntries) {
    const QString works = GetStorageFolder(skWorks);
    auto card = CreateNewCard("Visit", "businesscard");
    SaveElement(card.get());
    ASSERT_EQ(RecentWorkCount(), 1);
    EXPECT_EQ(RecentWorkFolder(0), works + "/Visit.card/Source");

    card->SetName("Visiting card");
    EXPECT_EQ(RecentWorkCount(), 1);
    EXPECT_EQ(RecentWorkFolder(0), works + "/Visiting card.card/Source");
    EXPECT_EQ(RecentWorkName(0), "Visiting card");

    // After a restart the entry is still there; an old-layout project that a
    // stored entry names by its ".card" folder is moved and its entry follows.
    QDir().mkpath(works + "/Old.card");
    QFile::copy(card->Folder() + "/element.lx", works + "/Old.card/element.lx");
    AddRecentWork(works + "/Old.card", "Old");
    LoadRecentWorks();
    ASSERT_EQ(RecentWorkCount(), 2);
    ASSERT_NE(LoadCard(works + "/Old.card"), nullptr);
    EXPECT_EQ(RecentWorkFolder(1), works + "/Old.card/Source");
    EXPECT_EQ(RecentWorkName(1), "Old");
}
