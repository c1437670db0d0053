// Loading a saved variant into a card from the quick-load window, after the
// card was renamed.

#include "CardWindowsFixture.h"

#include "workbench/gallery/GalleryWiring.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/quickload/QuickLoad.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class QuickLoadInWorkbench : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        CardWindowsInWorkbench::SetUp();
        ConnectGallery();
    }
    void TearDown() override {
        CloseQuickLoad();
        CloseGallery();
        settle();
        GalleryBinding() = {};
        CustomizeFunctions() = {};
        GalleryPageMarkHooks() = {};
        CardWindowsInWorkbench::TearDown();
    }
    // The one variant in the card's "Saves" folder.
    static QString onlyVariant(TCard* card) {
        const QString saves = CardSavesFolder(card);
        const QStringList variants = QDir(saves).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(variants.size(), 1);
        return variants.isEmpty() ? QString() : saves + QLatin1Char('/') + variants.first();
    }
    // The name "card.lx" of the card's folder holds.
    static QString storedName(TCard* card) {
        TStringList file;
        file.LoadFromFile(card->GetCardFilePath());
        return file.Value(QStringLiteral("name"));
    }
};

} // namespace

// A variant saved before the card was renamed loads its design and leaves
// the card the name the user gave it last: in memory, in "card.lx", in the
// folder's name and in every window, the open one and a new one.
TEST_F(QuickLoadInWorkbench, AVariantLoadedAfterARenameKeepsTheCardsNameEverywhere) {
    ASSERT_TRUE(OpenRecentWork(storedCard(QStringLiteral("Logo"))));
    TCard* card = CardsList().CurrentCard();
    TCardWindow* window = CurrentCardWindow();
    window->QuickSaveClick();

    card->SetWidth(60);
    TElEdit* title = window->CardNameEdit();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Harbour"));
    ASSERT_EQ(card->Name(), QStringLiteral("Harbour"));
    const QString root = GetCardRootFolder(card);
    ASSERT_EQ(GetFileName(root), QStringLiteral("Harbour.card"));
    const QString variant = onlyVariant(card);
    ASSERT_FALSE(variant.isEmpty());

    ModelHooks().quickLoad.open(card);
    ASSERT_NE(QuickLoadController(), nullptr);
    ASSERT_TRUE(QuickLoadController()->LoadVariant(variant));
    settle();
    EXPECT_DOUBLE_EQ(card->Width(), 90) << "the variant's design";
    EXPECT_EQ(card->Name(), QStringLiteral("Harbour"));
    EXPECT_EQ(storedName(card), QStringLiteral("Harbour"));
    EXPECT_EQ(GetCardRootFolder(card), root);
    EXPECT_EQ(title->text(), QStringLiteral("Harbour"));
    window->NewWindowClick();
    settle();
    ASSERT_NE(CurrentCardWindow(), window);
    EXPECT_EQ(CurrentCardWindow()->CardNameEdit()->text(), QStringLiteral("Harbour"));
}
