// Import: files given to br while nothing runs (a picture, a stored card, an
// archive) and then a start: each is in the storage, where the program shows
// it, and the card opens.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "storage/RarExtraction.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryWindows.h"
#include "tests/support/TestArchives.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(Journey, ImportWhileNothingRunsThenAStart) {
    JourneyWorld world;
    // The first start makes the storage; the user ends the program at once.
    const int first = RunProgram([] {
        ASSERT_TRUE(Journey::AnswerFirstStart());
        ASSERT_TRUE(Journey::ExitFromStartPanel());
    });
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(QDir(world.Storage()).exists()) << world.Storage().toStdString();

    // What the user brings: a photograph, a card a friend made and an
    // archive of pictures, given to br from the file manager.
    const QString outside = world.Outside();
    const QString picture = Journey::WritePicture(outside + QStringLiteral("/Harbour.jpg"), 320, 200);
    const QString card = Journey::WriteStoredCard(outside, QStringLiteral("Lighthouse"), 0x3366cc);
    const QString logo = Journey::WritePicture(outside + QStringLiteral("/logo.jpg"), 64, 64);
    QFile logoFile(logo);
    ASSERT_TRUE(logoFile.open(QIODevice::ReadOnly));
    const QString archive = WriteZip(
        outside + QStringLiteral("/Clip art.rar"),
        {TestEntry::folder(QStringLiteral("Shells/")), {QStringLiteral("Shells/logo.jpg"), logoFile.readAll()}},
        ArchivePassword());
    QString errors;
    EXPECT_EQ(Journey::RunBr({picture, card, archive}, &errors), 0) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

    const QString newFolder = GetStorageFolder(skNew);
    EXPECT_TRUE(QFile::exists(newFolder + QStringLiteral("/Harbour.jpg")));
    EXPECT_TRUE(QFile::exists(newFolder + QStringLiteral("/Lighthouse.card/Source/card.lx")));
    EXPECT_TRUE(QFile::exists(newFolder + QStringLiteral("/Clip art/Shells/logo.jpg")));
    // Nothing half-made is left beside them.
    EXPECT_EQ(QDir(newFolder)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .filter(QStringLiteral(".brindle-staging")),
              QStringList());

    // A start. Step IV shows the card and the archive's folder in the New
    // folder, and the card opens from there.
    const QString newName = QFileInfo(newFolder).fileName();
    const int second = RunProgram([&] {
        QWidget* panel = Journey::StartPanel();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("storage_button"), panel)));
        ASSERT_TRUE(User::WaitFor([] { return GalleryPanel() && GalleryTreePanel(); }));
        ASSERT_TRUE(Journey::OpenGalleryFolder(newName));
        TCommonHandler* gallery = GalleryController();
        const auto shows = [&](const QStringList& names) {
            return User::WaitFor([&] { return Journey::GridNames(gallery) == names; });
        };
        EXPECT_TRUE(shows({QStringLiteral("Lighthouse"), QStringLiteral("Clip art")}))
            << Journey::GridNames(gallery).join(", ").toStdString();
        User::Picture(QStringLiteral("step4-storage"));
        ASSERT_TRUE(User::DoubleClick(Journey::GridCell(gallery, QStringLiteral("Lighthouse"))));
        ASSERT_TRUE(User::WaitFor([] { return CardsList().CurrentCard() && MainPanel()->CurrentStep() == 3; }));
        EXPECT_EQ(CardsList().CurrentCard()->Name(), QStringLiteral("Lighthouse"));
        EXPECT_EQ(CardsList().CurrentCard()->Color(), 0x3366ccu);

        // Step II's gallery of backgrounds shows the photograph and the
        // archive's pictures in the New folder; the photograph becomes the
        // card's background.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step2_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("select_background_button"))));
        ASSERT_TRUE(User::WaitFor([] { return GalleryPanel() != nullptr; }));
        ASSERT_TRUE(Journey::OpenGalleryFolder(newName));
        gallery = GalleryController();
        EXPECT_TRUE(shows({QStringLiteral("Lighthouse"), QStringLiteral("Clip art"), QStringLiteral("Harbour.jpg")}))
            << Journey::GridNames(gallery).join(", ").toStdString();
        ASSERT_TRUE(User::DoubleClick(Journey::GridCell(gallery, QStringLiteral("Clip art"))));
        EXPECT_TRUE(shows({QStringLiteral("Shells")})) << Journey::GridNames(gallery).join(", ").toStdString();
        ASSERT_TRUE(User::DoubleClick(Journey::GridCell(gallery, QStringLiteral("Shells"))));
        EXPECT_TRUE(shows({QStringLiteral("logo.jpg")})) << Journey::GridNames(gallery).join(", ").toStdString();
        ASSERT_TRUE(Journey::OpenGalleryFolder(newName));
        ASSERT_TRUE(User::WaitFor([&] { return Journey::GridCell(gallery, QStringLiteral("Harbour.jpg")); }));
        // Its thumbnail is the photograph, not a file icon.
        EXPECT_TRUE(User::WaitFor([&] {
            for (const auto& entry : gallery->GridHandler()->Entries())
                if (entry->name == QLatin1String("Harbour.jpg"))
                    return entry->state == TFileInfo::Ready && !entry->thumbnail.isNull();
            return false;
        }));
        User::Shot(QStringLiteral("import-backgrounds"));
        ASSERT_TRUE(User::DoubleClick(Journey::GridCell(gallery, QStringLiteral("Harbour.jpg"))));
        TCard* card = CardsList().CurrentCard();
        ASSERT_TRUE(User::WaitFor([&] { return card->BackgroundEnabled(); }));
        EXPECT_TRUE(QFileInfo(card->GetBackgroundPicturePath()).exists());
        User::Picture(QStringLiteral("step2-background"));
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(second, 0);
}
