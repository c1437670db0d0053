// The gallery and the quick-load window in the workbench, wired as the
// program wires them: Step IV from the start panel's "Open Storage" to a card
// opened in Step III, saved variants loaded, copied and deleted, and pictures
// of the windows saved to the build folder (screenshots/) to be looked at.

#include "CardWindowsFixture.h"

#include "model/cardwindow/AdditionalPanel.h"
#include "workbench/gallery/GalleryWiring.h"
#include "workbench/startup/StartPanel.h"
#include "workbench/steps/StepsWiring.h"
#include "workbench/steps/Step1.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "model/CardHistory.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryTree.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/quickload/QuickLoad.h"
#include "tests/support/Screenshots.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class GalleryInWorkbench : public CardWindowsInWorkbench {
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

    // A stored card with a picture and a line of text, its thumbnail written.
    QString designedCard(const QString& name, TColor ground) {
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 90, 50);
        card->SetColor(ground);
        card->SetColorEnabled(true);
        auto* text = static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        text->SetBounds(8, 18, 76, 14);
        text->TypeText(name);
        SaveElement(card.get());
        RenderCardThumbnail(*card, 96);
        return GetCardRootFolder(card.get());
    }
    // Copies the card's "Source" as a saved variant of the name.
    static QString addVariant(const QString& cardRoot, const QString& name) {
        const QString variant = cardRoot + "/Saves/" + name;
        EXPECT_TRUE(ForceFolders(variant));
        EXPECT_TRUE(CopyFolderTree(cardRoot + "/Source", variant));
        return variant;
    }
    static TCommonHandler* controller() { return GalleryController(); }
    // Waits for every thumbnail of a grid.
    static void thumbnails(TDirectoryGridHandler* grid) {
        EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->ThumbnailsDone(); }, 60000));
        grid->Grid()->RefreshAll();
    }
    // The workbench with the gallery and its tree window where they stand on the screen.
    static QImage desk() {
        QImage image(1024 + 320, 600, QImage::Format_RGB32);
        image.fill(QColor(40, 44, 52));
        QPainter p(&image);
        const QPoint origin(320, 0);
        p.drawPixmap(MainPanel()->geometry().topLeft() + origin, MainPanel()->grab());
        for (QWidget* window : {static_cast<QWidget*>(GalleryTreePanel()), static_cast<QWidget*>(GalleryPanel())}) {
            if (window && window->isVisible())
                p.drawPixmap(window->geometry().topLeft() + origin, window->grab());
        }
        return image;
    }
};

} // namespace

// Step I's template gallery stands inside the workbench and leaves the
// film's buttons in sight.
TEST_F(GalleryInWorkbench, StepOnesTemplateGalleryLeavesTheFilmInSight) {
    ConnectSteps();
    ASSERT_TRUE(OpenRecentWork(storedCard(QStringLiteral("Alpha"))));
    ShowStep(1);
    settle();
    TStep1Panel* film = Step1Film();
    ASSERT_NE(film, nullptr);
    auto* choose = film->FilmBase()->findChild<QWidget*>(QStringLiteral("choose_template_button"));
    ASSERT_NE(choose, nullptr);
    QTest::mouseClick(choose, Qt::LeftButton, {}, choose->rect().center());
    settle();
    TGalleryPanel* gallery = GalleryPanel();
    ASSERT_NE(gallery, nullptr);
    const QRect bench(MainPanel()->mapToGlobal(QPoint(0, 0)), MainPanel()->size());
    EXPECT_TRUE(bench.contains(gallery->geometry())) << "within the workbench";
    QList<QWidget*> controls = film->FilmBase()->findChildren<QWidget*>();
    ASSERT_NE(CurrentCardWindow(), nullptr);
    for (QWidget* control : CurrentCardWindow()->SidePanel()->findChildren<QWidget*>())
        controls.append(control);
    for (QWidget* control : controls) {
        if (!control->isVisible() || !control->objectName().endsWith(QLatin1String("_button")))
            continue;
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_FALSE(gallery->geometry().intersects(onScreen)) << control->objectName().toStdString();
    }
}

TEST_F(GalleryInWorkbench, OpenStorageShowsTheWorksInStepFourAndADoubleClickedCardOpensInStepThree) {
    designedCard("Harbour Cafe", RGBColor(243, 227, 195));
    const QString second = designedCard("Orchard", RGBColor(200, 230, 200));
    TBrindleStartPanel panel;
    panel.findChild<TVelImgBtn*>("storage_button")->Click();
    settle();
    ASSERT_TRUE(MainPanel());
    EXPECT_EQ(MainPanel()->CurrentStep(), 4);
    ASSERT_TRUE(GalleryPanel());
    EXPECT_EQ(QDir::cleanPath(GalleryCurrentFolder()), QDir::cleanPath(GetStorageFolder(skWorks)));
    TDirectoryGridHandler* grid = controller()->GridHandler();
    ASSERT_EQ(grid->Entries().size(), 2u);
    thumbnails(grid);
    EXPECT_EQ(grid->Entries()[0]->type, "Card");
    EXPECT_EQ(grid->Entries()[0]->name, "Harbour Cafe");
    EXPECT_TRUE(grid->Entries()[0]->hint.startsWith("Business Card \"Harbour Cafe\"\r\nsize"));
    ASSERT_TRUE(desk().save(ScreenshotPath("gallery_step4.png")));

    ASSERT_TRUE(grid->SelectName("Orchard"));
    grid->OpenSelected();
    settle();
    settle();
    EXPECT_EQ(MainPanel()->CurrentStep(), 3);
    ASSERT_TRUE(CardsList().CurrentCard());
    EXPECT_EQ(CardsList().CurrentCard()->Name(), "Orchard");
    EXPECT_EQ(QDir::cleanPath(GetCardRootFolder(CardsList().CurrentCard())), QDir::cleanPath(second));
    EXPECT_FALSE(GalleryPanel());

    // Back in Step IV, the open card is made current again, not loaded twice.
    ShowStep(4);
    ASSERT_TRUE(OpenStoredCard(second));
    EXPECT_EQ(CardsList().Count(), 1);
}

TEST_F(GalleryInWorkbench, TheGalleryWithItsTreesAndAGridOfCardsWithMarks) {
    const QString cafe = designedCard("Harbour Cafe", RGBColor(243, 227, 195));
    designedCard("Orchard", RGBColor(200, 230, 200));
    const QString studio = designedCard("Studio Nine", RGBColor(210, 220, 245));
    addVariant(cafe, "2024-3-14-9-5-7");
    addVariant(studio, "2024-3-15-10-0-0");
    ForceFolders(studio + "/Shadows/1");
    ForceFolders(GetStorageFolder(skWorks) + "/Clients");
    CreateMainWorkbench();
    OpenGallery(nullptr, {}, {}, GetStorageFolder(skWorks), {});
    TGalleryPanel* panel = GalleryPanel();
    panel->open_drawer_button->Click();
    settle();
    TDirectoryGridHandler* grid = controller()->GridHandler();
    thumbnails(grid);
    // The tree's order: by caption; the cards' marks and hints.
    ASSERT_EQ(grid->Entries().size(), 4u);
    EXPECT_EQ(grid->Entries()[0]->name, "Harbour Cafe");
    EXPECT_EQ(grid->Entries()[3]->name, "Clients");
    EXPECT_EQ(grid->Entries()[3]->hint, "Clients"); // a folder of the works kind has no type line
    EXPECT_TRUE(grid->Entries()[0]->hint.endsWith("Variants exist: 1"));
    EXPECT_TRUE(grid->Entries()[2]->hint.endsWith("Shadow exist\r\nVariants exist: 1"));
    EXPECT_EQ(grid->Entries()[2]->thumbnail.width(), grid->ThumbnailSide());
    EXPECT_EQ(grid->Entries()[2]->thumbnail.height(), grid->ThumbnailSide());
    EXPECT_TRUE(GalleryTreePanel()->isVisible());
    EXPECT_EQ(GalleryTreePanel()->geometry().right() + 1, panel->geometry().left());
    ASSERT_TRUE(desk().save(ScreenshotPath("gallery_storage_tree.png")));
    // The desktop tree.
    GalleryTreePanel()->desktop_button->Click();
    settle();
    EXPECT_TRUE(GalleryTreePanel()->desktop_tree->isVisible());
    ASSERT_TRUE(desk().save(ScreenshotPath("gallery_desktop_tree.png")));

    // Deleting the folder of an open card is refused; a closed card goes to the trash.
    OpenRecentWork(cafe + "/Source");
    EXPECT_FALSE(GalleryMayDelete(cafe));
    EXPECT_FALSE(GalleryMayDelete(GetStorageFolder(skWorks)));
    EXPECT_FALSE(GalleryMayDelete(GetStorageFolder(skWorks) + "/"));
    EXPECT_TRUE(GalleryMayDelete(studio));
}

TEST_F(GalleryInWorkbench, AFilmsRequestBringsItsCaptionAndItsStorageRoot) {
    designedCard("Harbour Cafe", RGBColor(243, 227, 195));
    CreateMainWorkbench();
    QWidget film;
    TGalleryRequest request;
    request.film = &film;
    request.caption = QStringLiteral("Choose Card Template");
    request.startFolder = GetStorageFolder(skWorks);
    request.storageRoot = GetStorageFolder(skWorks);
    ModelHooks().gallery.open(request);
    TGalleryPanel* panel = GalleryPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(GalleryCaption(), "Choose Card Template");
    EXPECT_EQ(panel->windowTitle(), "Choose Card Template");
    EXPECT_TRUE(panel->caption_label->isVisible());
    EXPECT_GE(panel->files_grid->y(), panel->caption_label->geometry().bottom());
    // The storage tree is rooted where the film asked.
    QTreeWidget* storage = controller()->TreeAt(0);
    ASSERT_GT(storage->topLevelItemCount(), 0);
    EXPECT_EQ(QDir::cleanPath(TreeItemFolder(storage->topLevelItem(0))), QDir::cleanPath(GetStorageFolder(skWorks)));
    thumbnails(controller()->GridHandler());
    ASSERT_TRUE(desk().save(ScreenshotPath("gallery_caption.png")));

    // A film without a caption takes it away.
    request.caption.clear();
    ModelHooks().gallery.open(request);
    EXPECT_TRUE(GalleryCaption().isEmpty());
    EXPECT_FALSE(panel->caption_label->isVisible());
    EXPECT_EQ(panel->files_grid->y(), panel->WorkArea().top());
}

// A folder of photographs, many rows more than the grid shows: a cell
// selected far down and one reached from it by the keyboard are scrolled into
// view, and every cell in view shows its own photograph.
TEST_F(GalleryInWorkbench, AFolderOfPhotographsShowsEachCellInViewWithItsPicture) {
    constexpr int kPhotos = 60;
    const QString folder = GetStorageFolder(skPictures) + "/Holiday";
    ASSERT_TRUE(ForceFolders(folder));
    const auto photoColor = [](int i) { return QColor::fromHsv(i * 6, 200, 220); };
    for (int i = 0; i < kPhotos; ++i) {
        TFastDIB photo(160, 120, 24);
        photo.FillColor(RGBColor(photoColor(i).red(), photoColor(i).green(), photoColor(i).blue()));
        SaveJpegFile(photo, folder + QStringLiteral("/photo %1.jpg").arg(i, 2, 10, QLatin1Char('0')), 95);
    }
    CreateMainWorkbench();
    OpenGallery(nullptr, {}, {}, folder, {});
    TDirectoryGridHandler* handler = controller()->GridHandler();
    ASSERT_EQ(handler->Entries().size(), size_t(kPhotos));
    thumbnails(handler);
    handler->SelectIndex(31);
    TVelCImagesGrid* grid = handler->Grid();
    const int columns = grid->ColCount();
    QTest::keyClick(grid->CellAt(31 % columns, 31 / columns), Qt::Key_Down);
    EXPECT_EQ(handler->SelectedIndex(), 31 + columns);
    settle();
    const int firstRow = (-grid->ScrollOffset() - grid->TopMargin()) / grid->RowHeight();
    const int lastRow = std::min(
        grid->RowCount(), (grid->height() - grid->ScrollOffset() - grid->TopMargin() - 1) / grid->RowHeight() + 1);
    EXPECT_LE(firstRow, 31 / columns + 1);
    EXPECT_GT(lastRow, 31 / columns + 1);
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = 0; column < columns && row * columns + column < kPhotos; ++column) {
            const QImage cell = grid->CellAt(column, row)->Picture().Image();
            ASSERT_FALSE(cell.isNull()) << row * columns + column;
            const QColor shown = cell.pixelColor(cell.width() / 2, handler->ThumbnailSide() / 2 + 10);
            const QColor wanted = photoColor(row * columns + column);
            EXPECT_LE(std::abs(shown.red() - wanted.red()) + std::abs(shown.green() - wanted.green()) +
                          std::abs(shown.blue() - wanted.blue()),
                      24)
                << row * columns + column;
        }
    }
    ASSERT_TRUE(desk().save(ScreenshotPath("gallery_photographs.png")));
}

TEST_F(GalleryInWorkbench, GeometryAndColumnsSurviveAReopening) {
    CreateMainWorkbench();
    OpenGallery(nullptr, {}, {}, GetStorageFolder(skWorks), {});
    TGalleryPanel* panel = GalleryPanel();
    // Without a stored rectangle it stands at the right edge, 313 pixels wide.
    EXPECT_EQ(panel->geometry().right() + 1, 1024);
    EXPECT_EQ(panel->width(), 313);
    panel->setGeometry(300, 40, 420, 400);
    panel->minus_button->Click();
    const int columns = panel->files_grid->ColCount();
    CloseGallery();
    settle();
    OpenGallery(nullptr, {}, {}, GetStorageFolder(skWorks), {});
    EXPECT_EQ(GalleryPanel()->geometry(), QRect(300, 40, 420, 400));
    EXPECT_EQ(GalleryPanel()->files_grid->ColCount(), columns);
    // Restored from the taskbar, it stands beside the main window again, its left edge kept.
    MainPanel()->setWindowState(Qt::WindowMinimized);
    MainPanel()->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(GalleryPanel()->geometry().left(), 300);
    EXPECT_EQ(GalleryPanel()->geometry().top(), MainPanel()->geometry().top());
    EXPECT_EQ(GalleryPanel()->height(), std::max(265, MainPanel()->HolderForWorkWindow()->height()));
    // "Close Gallery" closes it after its own handler.
    GalleryPanel()->candle_button->Click();
    EXPECT_TRUE(GalleryPanel());
    settle();
    EXPECT_FALSE(GalleryPanel());
    OpenGallery(nullptr, {}, {}, GetStorageFolder(skWorks), {});
    // Escape too.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(GalleryPanel(), &escape);
    EXPECT_TRUE(GalleryPanel());
    settle();
    EXPECT_FALSE(GalleryPanel());
}

TEST_F(GalleryInWorkbench, QuickLoadLoadsAVariantCopiesOneAndClosesWithItsCard) {
    const QString root = designedCard("Logo", RGBColor(250, 240, 200));
    const QString variant = addVariant(root, "2006-3-14-9-5-7");
    addVariant(root, "2006-3-14-10-0-0");
    ASSERT_TRUE(OpenRecentWork(root + "/Source"));
    TCard* card = CardsList().CurrentCard();
    // The card changes after the variants were saved.
    RecordCardState("Change", card);
    ASSERT_EQ(GetCardHistory(card)->UndoCount(), 1);
    card->SetWidth(60);
    SaveElement(card);

    ModelHooks().quickLoad.open(card);
    TQuickLoad* quickLoad = QuickLoadController();
    ASSERT_TRUE(quickLoad);
    TQuickLoadPanel* window = quickLoad->Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->folder_name_label->text(), "Business card variants:\n\"Logo\"");
    TDirectoryGridHandler* grid = quickLoad->Controller()->GridHandler();
    thumbnails(grid);
    ASSERT_EQ(grid->Entries().size(), 2u);
    // The last in caption order comes first.
    const TFileInfo& newest = *grid->Entries()[1];
    EXPECT_EQ(newest.path, root + "/Saves/2006-3-14-10-0-0");
    EXPECT_EQ(newest.name, "Logo");
    EXPECT_FALSE(newest.type.isEmpty());
    EXPECT_TRUE(newest.hint.startsWith("Card \"Logo\"\r\nsize"));
    EXPECT_TRUE(newest.hint.endsWith("Saved: " + newest.type));
    ASSERT_TRUE(window->grab().save(ScreenshotPath("quick_load.png")));

    // Loading puts the variant back whole and clears the history; the strip
    // of open cards hears that the card changed.
    struct ChangedLog : TZRecepient {
        explicit ChangedLog(int* count) : count(count) {}
        void Notify(Notification& notification) override {
            if (dynamic_cast<NCardChanged*>(&notification))
                ++*count;
        }
        int* count;
    };
    int changes = 0;
    ChangedLog* log = CardsList().Registry().Register(std::make_unique<ChangedLog>(&changes));
    ASSERT_TRUE(quickLoad->LoadVariant(variant));
    CardsList().Registry().Unregister(log);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CardsList().CurrentCard(), card);
    EXPECT_DOUBLE_EQ(card->Width(), 90);
    EXPECT_EQ(GetCardHistory(card)->UndoCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(root + "/.Source.old"));

    // A variant whose element file cannot be read is refused; the card stays.
    const QString broken = addVariant(root, "2006-3-15-1-1-1");
    QFile::remove(broken + "/element.lx");
    QDir().mkdir(broken + "/element.lx");
    EXPECT_FALSE(quickLoad->LoadVariant(broken));
    EXPECT_DOUBLE_EQ(card->Width(), 90);

    // A copy becomes a new project "Copy of Logo"; the card it came from stays.
    TCard* copy = quickLoad->DuplicateVariant(variant);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Copy of Logo");
    EXPECT_EQ(CardsList().Count(), 2);
    EXPECT_EQ(card->Name(), "Logo");

    // Deleting a variant sends it to the trash.
    ModelHooks().quickLoad.open(card);
    grid = QuickLoadController()->Controller()->GridHandler();
    thumbnails(grid);
    ASSERT_TRUE(grid->SelectName("Logo"));
    const QString doomed = grid->GetSelectedPath();
    QuickLoadController()->Controller()->SetFocusOnTree(false);
    QuickLoadController()->Window()->delete_button->Click();
    EXPECT_FALSE(QFileInfo::exists(doomed));

    // Its close button closes the window and keeps the controller for the card.
    QuickLoadController()->Window()->candle_button->Click();
    settle();
    EXPECT_FALSE(QuickLoadController()->Window());
    ModelHooks().quickLoad.open(card);
    ASSERT_TRUE(QuickLoadController()->Window());

    // The card's end closes the window.
    CardsList().DestroyCard(card);
    settle();
    EXPECT_FALSE(QuickLoadController());
}

// A variant saved before the card was renamed loads its design and leaves
// the card the name the user gave it last: in memory, in "card.lx", in the
// folder's name and in every window, the open one and a new one.
TEST_F(GalleryInWorkbench, AVariantLoadedAfterARenameKeepsTheCardsNameEverywhere) {
    ASSERT_TRUE(OpenRecentWork(designedCard("Logo", RGBColor(250, 240, 200)) + "/Source"));
    TCard* card = CardsList().CurrentCard();
    TCardWindow* window = CurrentCardWindow();
    window->QuickSaveClick();
    card->SetWidth(60);
    TElEdit* title = window->CardNameEdit();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Harbour");
    ASSERT_EQ(card->Name(), "Harbour");
    const QString root = GetCardRootFolder(card);
    ASSERT_EQ(GetFileName(root), "Harbour.card");
    const QStringList variants = QDir(root + "/Saves").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(variants.size(), 1);

    ModelHooks().quickLoad.open(card);
    ASSERT_TRUE(QuickLoadController());
    ASSERT_TRUE(QuickLoadController()->LoadVariant(root + "/Saves/" + variants.first()));
    settle();
    EXPECT_DOUBLE_EQ(card->Width(), 90) << "the variant's design";
    EXPECT_EQ(card->Name(), "Harbour");
    TStringList stored;
    stored.LoadFromFile(card->GetCardFilePath());
    EXPECT_EQ(stored.Value("name"), "Harbour");
    EXPECT_EQ(GetCardRootFolder(card), root);
    EXPECT_EQ(title->text(), "Harbour");
    window->NewWindowClick();
    settle();
    ASSERT_NE(CurrentCardWindow(), window);
    EXPECT_EQ(CurrentCardWindow()->CardNameEdit()->text(), "Harbour");
}

TEST_F(GalleryInWorkbench, DefaultPlacesLeaveTheWorkbenchsTitleBarButtonsFree) {
    // A 1280-wide screen: the workbench is 1024 wide at the left edge, its
    // maximize and close buttons where the windows' right-edge places begin.
    const QRect area(0, 0, 1280, 1024);
    SetDesktopWorkAreaProvider([] { return TRect(0, 0, 1280, 1024); });
    const QString root = designedCard("Logo", RGBColor(250, 240, 200));
    addVariant(root, "2006-3-14-9-5-7");
    ASSERT_TRUE(OpenRecentWork(root + "/Source"));
    const QRect buttons = GalleryTitleButtons();
    ASSERT_FALSE(buttons.isEmpty());
    ASSERT_TRUE(buttons.intersects(QRect(area.right() + 1 - 313, 0, 313, 400)));

    ModelHooks().quickLoad.open(CardsList().CurrentCard());
    ASSERT_TRUE(QuickLoadController() && QuickLoadController()->Window());
    const QRect quickLoad = QuickLoadController()->Window()->geometry();
    OpenGallery(nullptr, {}, {}, GetStorageFolder(skWorks), {});
    const QRect gallery = GalleryPanel()->geometry();
    for (const QRect& window : {quickLoad, gallery}) {
        EXPECT_FALSE(window.intersects(buttons)) << window.x() << "," << window.y();
        EXPECT_TRUE(area.contains(window));
        EXPECT_EQ(window.right(), area.right());
        EXPECT_EQ(window.top(), buttons.bottom() + 1);
    }
    EXPECT_EQ(quickLoad.height(), 400);
    // The gallery still ends where the card area ends, also when the program
    // comes back from the taskbar.
    EXPECT_EQ(gallery.bottom() + 1, buttons.bottom() + 1 + MainPanel()->HolderForWorkWindow()->height());
    MainPanel()->setWindowState(Qt::WindowMinimized);
    MainPanel()->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(GalleryPanel()->geometry(), gallery);

    QImage screen(area.size(), QImage::Format_RGB32);
    screen.fill(QColor(40, 44, 52));
    QPainter p(&screen);
    for (QWidget* window : {static_cast<QWidget*>(MainPanel()), static_cast<QWidget*>(GalleryPanel()),
                            static_cast<QWidget*>(QuickLoadController()->Window())})
        p.drawPixmap(window->geometry().topLeft(), window->grab());
    p.end();
    ASSERT_TRUE(screen.save(ScreenshotPath("gallery_quick_load_places.png")));
}

TEST_F(GalleryInWorkbench, ACardWithoutVariantsOpensNoQuickLoadWindow) {
    const QString root = designedCard("Plain", RGBColor(255, 255, 255));
    ForceFolders(root + "/Saves");
    ASSERT_TRUE(OpenRecentWork(root + "/Source"));
    EXPECT_FALSE(OpenQuickLoad(nullptr, CardsList().CurrentCard()));
    EXPECT_FALSE(QuickLoadController());
}
