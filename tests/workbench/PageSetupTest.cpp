// Steps V and VI: the page preview, the list of cards, the printer film, the
// print film's crop-marks switch and the print-shop panel.

#include "PageSetupFixture.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "model/CardThumbnail.h"
#include "model/elements/ElementFiles.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/TiffFile.h"
#include "storage/help/ContextHelp.h"
#include "workbench/help/HelpWiring.h"
#include "workbench/pagesetup/MakeUpPageBitmap.h"
#include "workbench/pagesetup/MakeUpPageView.h"
#include "workbench/pagesetup/MakeUpView.h"
#include "workbench/pagesetup/PrinterSetup.h"
#include "workbench/pagesetup/SaveForPress.h"
#include "workbench/pagesetup/Step5.h"
#include "workbench/printing/MakeUpImages.h"

#include "model/WindowsList.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// The set-up these helpers fill is a single shared object, reached through CreateMakeUp and
// GetMakeUp; the views only show it. Tests therefore change the set-up and look at the view, or
// press a control and look at the set-up.
class PageSetup : public PageSetupInWorkbench {
protected:
    // A stored card with a thumbnail of one colour.
    QString cardWithThumbnail(const QString& name, double width, double height, TColor color) {
        const QString folder = storedCard(name, width, height);
        // The stored card is loaded, coloured and saved again, and the thumbnail is drawn from the
        // same object, so the card file and the picture agree. The loaded card is freed on return;
        // what the tests use is the folder.
        std::unique_ptr<TCard> card = LoadCard(folder);
        card->SetColor(color);
        card->SetColorEnabled(true);
        SaveElement(card.get());
        RenderCardThumbnail(*card, 96);
        return folder;
    }
    TMakeUp& makeUpOf(const QStringList& folders, int quantity) {
        // Creating a set-up destroys the one before it, so a reference from an earlier call must
        // not be used after this.
        TMakeUp& makeUp = CreateMakeUp();
        for (const QString& folder : folders) {
            makeUp.AddCard(ReadMakeUpCardInfo(folder).value());
            makeUp.SetQuantity(folder, quantity);
        }
        return makeUp;
    }
    // Opens a card in a window, as the start panel does, and shows Step V.
    void openStepFiveWith(const QString& folder) {
        OpenRecentWork(folder);
        MainPanel()->ShowStep5();
        settle();
    }
    // Null when the film is not open, which is why tests assert on it before going further.
    static TStep5Panel* step5() { return dynamic_cast<TStep5Panel*>(FilmList().FindFilm(FilmClass<TStep5Panel>())); }
    template <class T>
    static T* part(QWidget* in, const char* name) {
        // Searches all descendants by object name, not just direct children. A missing part is
        // recorded as a failure with its name, but the null is still returned, because a gtest
        // ASSERT cannot be used in a function that returns a value.
        T* found = in->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// A picture file as Qt reads it, TIFF through libtiff; its resolution in dpi.
QImage readPicture(const QString& path, double& dpi) {
    if (!path.endsWith(QLatin1String(".tif"))) {
        QImageReader reader(path);
        const QImage image = reader.read();
        // Qt gives dots per metre and an inch is 0.0254 m: 1969 dots per metre come out as about
        // 50.01 dpi.
        dpi = image.dotsPerMeterX() * 0.0254;
        // Every format is brought to the same 32-bit layout, so the comparisons do not depend on
        // how a file stored its pixels. An unreadable file stays a null image.
        return image.convertToFormat(QImage::Format_RGB32);
    }
    TIFF* tiff = TIFFOpen(path.toUtf8().constData(), "r");
    if (!tiff)
        return {};
    uint32_t width = 0, height = 0;
    float resolution = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
    dpi = resolution;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    // Widened before multiplying, so that the pixel count is not worked out in 32 bits.
    std::vector<uint32_t> raster(size_t(width) * height);
    // The top-left orientation makes row 0 of the raster the top row, as in QImage; libtiff's
    // plain RGBA call would start at the bottom. A failed read leaves a null image, which also
    // stops the loop below, and the file is still closed.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
        image = QImage();
    for (uint32_t y = 0; y < height && !image.isNull(); ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // libtiff packs the channels in an order of its own, so they are taken out with its
            // macros and put together again for Qt.
            const uint32_t p = raster[size_t(y) * width + x];
            image.setPixel(int(x), int(y), qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))));
        }
    TIFFClose(tiff);
    return image;
}

// The bitmap stores blue, green, red, so the bytes are taken in reverse. The fourth byte is left
// out, and comparisons look at colour alone.
QColor pixel(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return QColor(p[2], p[1], p[0]);
}

// Counts the places on all pages, which shows that a new quantity reached the layout and not just
// the job list.
int slotsOf(const TMakeUp& makeUp) {
    int count = 0;
    for (int i = 0; i < makeUp.PageCount(); ++i)
        count += makeUp.GetPage(i).SlotCount();
    return count;
}

// ---- The page picture -------------------------------------------------------------

TEST_F(PageSetup, PagePictureShowsThumbnailsInSlotsAndAMissingThumbnailAsAWhiteCell) {
    const QString green = cardWithThumbnail("Green", 85, 55, RGBColor(0, 160, 0));
    const QString bare = storedCard("Bare", 85, 55);  // no thumbnail
    TMakeUp& makeUp = makeUpOf({green, bare}, 1);
    TPreviewThumbnails thumbnails;
    const TFastDIB page = DrawMakeUpPage(makeUp, 0, 400, &thumbnails);
    ASSERT_EQ(page.Width(), 400);
    // The height follows from the width asked for and the sheet's proportions, in whole-number
    // division, so the expected value is rounded down in the same way.
    EXPECT_EQ(page.Height(), 400 * makeUp.PhysicalHeight() / makeUp.PhysicalWidth());
    // Slots are placed in the printer's units; these factors turn them into pixels of the picture.
    const double sx = 400.0 / makeUp.PhysicalWidth(), sy = double(page.Height()) / makeUp.PhysicalHeight();
    const auto centre = [&](const TMakeUpCardSlot& slot) {
        return pixel(page, int((slot.X + slot.PlacedWidth() / 2) * sx), int((slot.Y + slot.PlacedHeight() / 2) * sy));
    };
    const TMakeUpPage& firstPage = makeUp.GetPage(0);
    ASSERT_EQ(firstPage.SlotCount(), 2);
    // The thumbnail is scaled into its slot, so its green is compared with a margin of 30 and not
    // exactly. The card without a thumbnail has to be pure white.
    EXPECT_LT(std::abs(centre(firstPage.GetSlot(0)).green() - 160), 30);
    EXPECT_EQ(centre(firstPage.GetSlot(1)), QColor(Qt::white));
    // A cut mark one pixel outside the slot's top-left corner.
    const TMakeUpCardSlot& first = firstPage.GetSlot(0);
    // The point tested is 4 pixels right of the slot's left edge and one above its top, so it lies
    // on the mark and not on the card. The products are taken in 64 bits because the printer's
    // units can be large.
    EXPECT_EQ(pixel(page, int(400 * qint64(first.X) / makeUp.PhysicalWidth()) - 1 + 5,
                    int(page.Height() * qint64(first.Y) / makeUp.PhysicalHeight()) - 1),
              QColor(Qt::black));
    // Each thumbnail was read once, the missing one too.
    EXPECT_EQ(thumbnails.Count(), 2);
    // Drawn again at another width, the page takes its pictures from the same store, so the count
    // stays at two.
    DrawMakeUpPage(makeUp, 0, 200, &thumbnails);
    EXPECT_EQ(thumbnails.Count(), 2);
    // A page the set-up does not have is a white sheet.
    const TFastDIB missing = DrawMakeUpPage(makeUp, 7, 100);
    EXPECT_EQ(pixel(missing, 50, 50), QColor(Qt::white));
}

// ---- The preview window --------------------------------------------------------------

TEST_F(PageSetup, PreviewPagesThroughTheSetUpAndFollowsItsLayout) {
    const QString card = storedCard("Card", 85, 55);
    TMakeUp& makeUp = makeUpOf({card}, 1);
    QWidget host;
    host.resize(600, 500);
    TMakeUpPageView* view = CreateMakeUpPageView(&makeUp, &host, QRect(10, 10, 500, 460));
    auto* next = part<TVelImgBtn>(view, "next_button");
    auto* prev = part<TVelImgBtn>(view, "prev_button");
    auto* shadow = part<TVelCImage>(view, "shadow_r_image");
    auto* title = part<TVelElHTMLLabel>(view, "work_name_label");
    // With a single page there is nowhere to turn to, so both arrows are hidden, and so is the
    // shadow that suggests more sheets.
    EXPECT_TRUE(next->isHidden() && prev->isHidden() && shadow->isHidden());
    EXPECT_EQ(title->Caption(), QStringLiteral("Page Setup: Page 1 of 1"));

    // Nothing is called on the view here: the change in the set-up has to reach it by itself. 25
    // copies fill pages of 10, 10 and 5.
    makeUp.SetQuantity(card, 25);  // three pages of ten
    EXPECT_FALSE(next->isHidden());
    EXPECT_TRUE(prev->isHidden());
    EXPECT_FALSE(shadow->isHidden());
    view->NextPage();
    view->NextPage();
    // Pages are counted from 0 in code and from 1 in the title, so page 2 is shown as Page 3 of 3.
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_TRUE(next->isHidden());
    EXPECT_EQ(title->Caption(), QStringLiteral("Page Setup: Page 3 of 3"));

    makeUp.SetQuantity(card, 2);  // the page shown is gone: the first one shows
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_TRUE(next->isHidden() && prev->isHidden());

    // Freed first, the view leaves nothing behind on the set-up.
    delete view;
    // Both changes would notify a view that is already freed if it had not taken itself off the
    // set-up.
    makeUp.SetQuantity(card, 30);
    makeUp.RemoveCard(card);
}

TEST_F(PageSetup, PreviewGoesWithItsSetUp) {
    TMakeUp& makeUp = makeUpOf({storedCard("Card", 85, 55)}, 1);
    QWidget host;
    QPointer<TMakeUpPageView> view = CreateMakeUpPageView(&makeUp, &host, QRect(0, 0, 400, 400));
    // The view is hidden at once but freed later, which is why the pointer is checked only after
    // settle(). From here on makeUp refers to a destroyed object and is not used again.
    CreateMakeUp();  // the old set-up is destroyed
    EXPECT_TRUE(view->isHidden());
    settle();
    EXPECT_TRUE(view.isNull());
}

// The name becomes part of the test's name. The card's size is in millimetres whatever the unit
// is; the unit only decides how the hint writes it.
struct MismatchCase {
    const char* name;
    const char* unit;
    double cardWidth, cardHeight;
    const char* hint;
};

class PreviewMismatch : public PageSetup, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PreviewMismatch, SignsSlotsOfAnotherSizeWithBothSizes) {
    const MismatchCase& c = GetParam();
    // The unit is a setting for the whole process, so it is put back to millimetres at the end.
    SetMeasureUnit(QString::fromLatin1(c.unit));
    TMakeUp& makeUp = makeUpOf({storedCard("Card", c.cardWidth, c.cardHeight)}, 1);
    makeUp.SetPaperMark(LoadPaperMark(pageMarks("cells.pmk", 85, 55)));
    makeUp.SetUsePreCutPaper(true);
    // The sheet and the pre-cut switch are both set before the layout is worked out again, and the
    // view is made from the finished result.
    makeUp.Recalculate();
    QWidget host;
    TMakeUpPageView* view = CreateMakeUpPageView(&makeUp, &host, QRect(0, 0, 500, 500));
    // One card in one copy takes one slot, so there is exactly one sign.
    ASSERT_EQ(view->Signs().size(), 1u);
    EXPECT_EQ(view->Signs().front()->Hint(), QString::fromUtf8(c.hint));
    EXPECT_FALSE(part<TVelImgBtn>(view, "big_sign_button")->isHidden());
    SetMeasureUnit(QStringLiteral("mm"));
}

// The marked card reads 85.1 x 55.1 mm although the file says 85 x 55, which fits whole dots at
// the fixture's 100 dpi: 85 mm is 334.6 dots, 335 dots are 85.09 mm, and 217 dots are 55.12 mm.
// The second case is wider than its cell but lower (90 against 85, 50 against 55), and one side
// too large is enough for the closing sentence.
INSTANTIATE_TEST_SUITE_P(
    Cells, PreviewMismatch,
    ::testing::Values(
        MismatchCase{"smaller_card_in_mm", "mm", 80, 45,
                     "Size of the card - \r\n     80.0 mm * 45.0 mm.\r\nSize of the marked card on the paper - \r\n"
                     "     85.1 mm * 55.1 mm."},
        MismatchCase{"larger_card_in_inches", "in", 90, 50,
                     "Size of the card - \r\n     3.54 in * 1.97 in.\r\nSize of the marked card on the paper - \r\n"
                     "     3.35 in * 2.17 in.\r\nDuring printing part of the card will be cutted."}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

// On standard paper there are no marked cells that a card could fail to fit, so even an unusual
// size gets no sign.
TEST_F(PageSetup, NoSignsOnStandardPaper) {
    TMakeUp& makeUp = makeUpOf({storedCard("Card", 80, 45)}, 3);
    QWidget host;
    TMakeUpPageView* view = CreateMakeUpPageView(&makeUp, &host, QRect(0, 0, 500, 500));
    EXPECT_TRUE(view->Signs().empty());
    EXPECT_TRUE(part<TVelImgBtn>(view, "big_sign_button")->isHidden());
}

// ---- Step V ------------------------------------------------------------------------

TEST_F(PageSetup, StepFiveStartsWithTheCurrentCardAndTakesCardsThatBecomeCurrent) {
    const QString first = storedCard("First", 85, 55);
    openStepFiveWith(first);
    TMakeUp* makeUp = GetMakeUp();
    ASSERT_NE(makeUp, nullptr);
    ASSERT_EQ(makeUp->Jobs().Count(), 1);
    EXPECT_EQ(makeUp->Jobs().GetJob(0).Quantity, 1);
    TStep5Panel* film = step5();
    ASSERT_NE(film, nullptr);
    ASSERT_NE(film->JobsView(), nullptr);
    EXPECT_EQ(film->JobsView()->Count(), 1);
    ASSERT_NE(film->PageView(), nullptr);
    // The bar under the work window, which is shorter by it.
    TVelTripleCImage* bar = film->ControlPanel();
    ASSERT_NE(bar, nullptr);
    // bottom() is the last row of the work window, so the bar starts one row below it, with
    // neither gap nor overlap.
    EXPECT_EQ(bar->y(), MainPanel()->HolderForWorkWindow()->geometry().bottom() + 1);
    // The titles stand in the middle of their navy bars: each label is as
    // high as its bar, the text laid out in its middle.
    const auto titles =
        MainPanel()->HolderForWorkWindow()->findChildren<TVelElHTMLLabel*>(QStringLiteral("work_name_label"));
    EXPECT_EQ(titles.size(), 2); // the job's and the preview's
    for (TVelElHTMLLabel* title : titles) {
        EXPECT_EQ(title->geometry().top(), 0);
        EXPECT_EQ(title->height(), title->parentWidget()->height());
        EXPECT_EQ(title->Layout(), tlCenter);
    }
    auto* barTitle = bar->findChild<TVelElHTMLLabel*>(QStringLiteral("makeup_label"));
    ASSERT_NE(barTitle, nullptr);
    EXPECT_EQ(barTitle->height(), bar->height());

    // The gallery's chosen card joins; a card chosen again changes nothing.
    auto* add = part<TVelHorzSizableImgBtn>(film->FilmBase(), "add_work_button");
    ASSERT_TRUE(add->isEnabled());
    // The fixture's gallery opens nothing; it keeps the request. The test then plays the user's
    // part by calling the request's own functions.
    add->Click();
    ASSERT_TRUE(gallery.has_value());
    const QString second = storedCard("Second", 85, 55);
    // The gallery deals in the folder that contains the card's folder, one level above what
    // storedCard returns.
    const QString secondRoot = QFileInfo(second).path();
    EXPECT_TRUE(gallery->acceptItem(secondRoot));
    EXPECT_FALSE(gallery->acceptItem(storage.file("picture.jpg")));
    EXPECT_TRUE(gallery->openItem(secondRoot));
    EXPECT_EQ(makeUp->Jobs().Count(), 2);
    EXPECT_EQ(film->JobsView()->Count(), 2);
    // Choosing a card that is already in the set-up still returns true, so the return value does
    // not tell whether a job was added; the count does.
    EXPECT_TRUE(gallery->openItem(secondRoot));
    EXPECT_EQ(makeUp->Jobs().Count(), 2);
    // Its window stays hidden while Step V shows.
    for (TCardWindow* window : MainPanel()->HolderForWorkWindow()->findChildren<TCardWindow*>())
        EXPECT_FALSE(window->isVisible());

    // The job view's buttons change the copies and take the card off.
    TMakeUpJobView* view = film->JobsView()->View(1);
    // A job starts with one copy, so two presses make three.
    part<TVelImgBtn>(view, "quantity_inc_button")->Click();
    part<TVelImgBtn>(view, "quantity_inc_button")->Click();
    EXPECT_EQ(makeUp->GetQuantity(makeUp->Jobs().GetFolder(1)), 3);
    // The press takes away the job that view belongs to, so view is not used after this. The
    // counts are read after settle(), when the list has caught up.
    part<TVelImgBtn>(view, "delete_button")->Click();
    settle();
    EXPECT_EQ(makeUp->Jobs().Count(), 1);
    EXPECT_EQ(film->JobsView()->Count(), 1);
}

// A typed number of copies counts on Enter and when the field is left by a
// click elsewhere, not only through the arrow buttons.
TEST_F(PageSetup, ATypedNumberOfCopiesChangesTheLayout) {
    openStepFiveWith(storedCard("Card", 85, 55));
    TStep5Panel* film = step5();
    ASSERT_NE(film, nullptr);
    TMakeUp* makeUp = GetMakeUp();
    const QString folder = makeUp->Jobs().GetFolder(0);
    TMakeUpJobView* view = film->JobsView()->View(0);
    auto* edit = part<TVelElIntegerEdit>(view, "quantity_edit");
    // The field commits on losing the focus, and focus events reach only widgets in the active
    // window, so the main panel has to be made active first.
    MainPanel()->activateWindow();
    QApplication::setActiveWindow(MainPanel());

    edit->setFocus();
    // With the old number selected, the typed digits replace it; otherwise they would be added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(makeUp->GetQuantity(folder), 10);
    EXPECT_EQ(slotsOf(*makeUp), 10);

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4"));
    // No Enter is pressed this time. The click on the preview takes the focus from the field, and
    // that alone has to store the 4.
    QTest::mouseClick(film->PageView(), Qt::LeftButton, {}, QPoint(5, 60));
    EXPECT_EQ(makeUp->GetQuantity(folder), 4);
    EXPECT_EQ(slotsOf(*makeUp), 4);
}

TEST_F(PageSetup, TheJobListScrollsOnlyWhenTallerThanTheWorkWindow) {
    openStepFiveWith(storedCard("Card 1", 85, 55));
    TStep5Panel* film = step5();
    ASSERT_NE(film, nullptr);
    EXPECT_TRUE(film->JobsView()->Scroller()->isHidden());
    // Card 1 is already there, so this makes five jobs, more than the work window is high enough
    // for.
    for (int i = 2; i <= 5; ++i)
        GetMakeUp()->AddCard(ReadMakeUpCardInfo(storedCard(QStringLiteral("Card %1").arg(i), 85, 55)).value());
    EXPECT_EQ(film->JobsView()->Count(), 5);
    EXPECT_FALSE(film->JobsView()->Scroller()->isHidden());
}

TEST_F(PageSetup, CreatingASetUpSavesTheNamedOneAndStartsAnewWithTheCurrentCard) {
    openStepFiveWith(storedCard("Card", 85, 55));
    TStep5Panel* film = step5();
    part<TElEdit>(film->ControlPanel(), "makeup_name_edit")->SetText(QStringLiteral("Office"));
    // The name in the field belongs to the set-up being left: it is saved under that name, and the
    // new one starts unnamed with the current card as its only job.
    part<TVelHorzSizableImgBtn>(film->ControlPanel(), "create_makeup_button")->Click();
    EXPECT_TRUE(QFileInfo::exists(GetStorageFolder(skMakeUps) + QStringLiteral("/Office.makeup/makeup.lx")));
    EXPECT_TRUE(GetMakeUp()->Name().isEmpty());
    EXPECT_EQ(GetMakeUp()->Jobs().Count(), 1);
    part<TElEdit>(film->ControlPanel(), "makeup_name_edit")->SetText(QStringLiteral("Office"));
    part<TVelHorzSizableImgBtn>(film->ControlPanel(), "create_makeup_button")->Click();
    // The name is taken by the first save, so the second gets a counter and the earlier file is
    // not overwritten.
    EXPECT_TRUE(QFileInfo::exists(GetStorageFolder(skMakeUps) + QStringLiteral("/Office 01.makeup/makeup.lx")));
}

TEST_F(PageSetup, PrinterFilmListsThePrintersAndSelectsForTheSetUp) {
    openStepFiveWith(storedCard("Card", 85, 55));
    part<TVelHorzSizableImgBtn>(step5()->FilmBase(), "set_printer_button")->Click();
    auto* film = dynamic_cast<TStep5PrinterSetupPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->PrintersList()->Items(), Printer().Printers());
    EXPECT_EQ(film->PrintersList()->ItemIndex(), Printer().PdfPrinterIndex());
    // The chosen printer's row stands out on the skin's steel.
    {
        TVelCustListBox* list = film->PrintersList();
        const QImage rows = list->grab().toImage();
        // The middle of the chosen row: full rows above it plus half a row. The pixel is taken 30
        // from the right edge.
        const int chosen = list->ItemIndex() * list->HeightItem() + list->HeightItem() / 2;
        EXPECT_EQ(rows.pixelColor(rows.width() - 30, chosen), QColor(0x8a, 0xa1, 0xb9));
        // Two pixels into the empty space after the last row. The assertion that follows makes
        // sure the list is tall enough to have such a space.
        const int other = list->Count() * list->HeightItem() + 2;
        ASSERT_LT(other, rows.height());
        EXPECT_NE(rows.pixelColor(rows.width() - 30, other), QColor(0x8a, 0xa1, 0xb9));
    }

    // The settings dialog's OK lays the set-up out for what it chose.
    int layouts = 0;
    // Stands in for the modal dialog, which would wait for a user: it turns the page to landscape
    // and returns true, as OK does.
    TStep5PrinterSetupPanel::SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    const int widthBefore = GetMakeUp()->PhysicalWidth();
    struct Counter : TZRecepient {
        int* n;
        explicit Counter(int* count) : n(count) {}
        // The cast is made on the address, so a notification of another kind gives null and adds 0
        // instead of throwing.
        void Notify(Notification& notification) override { *n += dynamic_cast<NMakeUpChanged*>(&notification) != nullptr; }
    };
    // The counter goes before the count it points to does.
    Counter* counter = GetMakeUp()->Registry().Register(std::make_unique<Counter>(&layouts));
    film->AdvancedSetup();
    TStep5PrinterSetupPanel::SetPrintDialogRunner({});
    GetMakeUp()->Registry().Unregister(counter);
    // Exactly one: the dialog may change several printer settings, but they have to lead to a
    // single new layout.
    EXPECT_EQ(layouts, 1);
    EXPECT_GT(GetMakeUp()->PhysicalWidth(), widthBefore);
    Printer().SetOrientation(TPrinterOrientation::poPortrait);
}

// ---- Step VI -----------------------------------------------------------------------

// What stops a print is said in the message window when print_button is
// pressed: no printer chosen, then a set-up whose card is gone; a print that
// runs names the PDF it wrote.
TEST_F(PageSetup, StepSixSaysWhyASetUpCannotBePrinted) {
    // Makes messages open as plain TMessageWindow objects whose text can be read. The registration
    // holds for the whole process and is undone with an empty factory at the end.
    RegisterMessageWindowClass<TMessageWindow>();
    const auto pressPrint = [] {
        auto* print = step6()->FilmBase()->findChild<TVelHorzSizableImgBtn*>(QStringLiteral("print_button"));
        EXPECT_NE(print, nullptr);
        if (print)
            QTest::mouseClick(print, Qt::LeftButton);
        auto* window = qobject_cast<TMessageWindow*>(OpenMessageWindow());
        const QString said = window ? window->TextLabel()->Caption() : QString();
        // Deleted right after reading, so the next press cannot find the previous message and take
        // it for its own. With no window open the result is an empty string.
        delete window;
        return said;
    };
    const QString card = storedCard("Card", 85, 55);
    openStepFiveWith(card);
    MainPanel()->ShowStep6();
    ASSERT_NE(step6(), nullptr);

    Printer().SetPrinterIndex(-1);
    // The printer was changed behind the film's back, so the film has to be told to refresh its
    // label.
    step6()->UpdateFilm();
    auto* printerName = step6()->FilmBase()->findChild<TVelElHTMLLabel*>(QStringLiteral("printer_name_label"));
    ASSERT_NE(printerName, nullptr);
    EXPECT_EQ(printerName->Caption(), "Printer is not selected");
    EXPECT_EQ(pressPrint(), "Printer is not selected");

    Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
    const QString printed = pressPrint();
    EXPECT_TRUE(printed.startsWith("The pages were saved in the PDF document")) << printed.toStdString();

    // The set-up still lists the card; only its files are gone. The press therefore has to look at
    // the disk and not just at the list of jobs.
    ASSERT_TRUE(QDir(QFileInfo(card).path()).removeRecursively());
    EXPECT_TRUE(pressPrint().startsWith("Page Setup is not specified. Go to Step V"));
    RegisterMessageWindowClass(TMessageWindowFactory());
}

TEST_F(PageSetup, CropMarksSwitchIsRememberedAndSurvivesAVisitOnPreCutPaper) {
    // Written before Step VI opens, because the film takes the switch's first position from this
    // setting.
    WriteRegistryBool(RegistryRoot::CurrentUser, kPageSetupSettingsKey, QStringLiteral("DrawMarkers"), false);
    openStepFiveWith(storedCard("Card", 85, 55));
    MainPanel()->ShowStep6();
    ASSERT_NE(step6(), nullptr);
    EXPECT_FALSE(step6()->DrawMarkersButton()->Down());
    QTest::mouseClick(step6()->DrawMarkersButton(), Qt::LeftButton);
    EXPECT_TRUE(step6()->DrawMarkersButton()->Down());
    MainPanel()->ShowStep5();
    settle();
    // The fallback passed in is false, so a true result can only come from a stored value.
    EXPECT_TRUE(readDrawMarkers(false));

    // On pre-cut paper the switch is hidden and off, and the setting stays.
    GetMakeUp()->SetPaperMark(LoadPaperMark(pageMarks("cells.pmk", 85, 55)));
    GetMakeUp()->SetUsePreCutPaper(true);
    GetMakeUp()->Recalculate();
    MainPanel()->ShowStep6();
    EXPECT_TRUE(step6()->DrawMarkersButton()->isHidden());
    EXPECT_FALSE(step6()->DrawMarkersButton()->Down());
    MainPanel()->ShowStep5();
    settle();
    EXPECT_TRUE(readDrawMarkers(false));
}

// With existing set, the day-first folder is made beforehand. That helps only a metric case, since
// the inch case would look for another name.
struct FolderCase {
    const char* name;
    const char* country;
    bool existing;
    const char* folder;
};

class PressFolder : public PageSetup, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PressFolder, IsReadyAndTheDateInTheCountrysOrder) {
    const FolderCase& c = GetParam();
    // The country setting is stored for the machine, not for the user, and decides whether month
    // or day comes first.
    WriteRegistryString(RegistryRoot::LocalMachine, kPageSetupSettingsKey, QStringLiteral("Country"),
                        QString::fromLatin1(c.country));
    if (c.existing)
        QDir(desktop.path()).mkdir(QStringLiteral("Ready 03-05-2024"));
    // The function only works out a free path: when the plain name is taken it adds 01.
    EXPECT_EQ(QFileInfo(PressTargetFolder(desktop.path(), QDate(2024, 5, 3))).fileName(), QString::fromLatin1(c.folder));
}

INSTANTIATE_TEST_SUITE_P(Dates, PressFolder,
                         ::testing::Values(FolderCase{"inches_month_first", "in", false, "Ready 05-03-2024"},
                                           FolderCase{"metric_day_first", "mm", false, "Ready 03-05-2024"},
                                           FolderCase{"taken_gets_a_counter", "mm", true, "Ready 03-05-2024 01"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST_F(PageSetup, PrintShopPanelRemembersTheFormatAndStepsTheResolution) {
    // The format is stored as a number: 2 selects PNG here, and choosing BMP leaves 3 at the end.
    WriteRegistryInteger(RegistryRoot::CurrentUser, kPageSetupSettingsKey, QStringLiteral("savepress"), 2);
    WriteRegistryString(RegistryRoot::LocalMachine, kPageSetupSettingsKey, QStringLiteral("Country"),
                        QStringLiteral("mm"));
    openStepFiveWith(storedCard("Card", 85, 55));
    MainPanel()->ShowStep6();
    ShowSaveForPress();
    auto* panel = dynamic_cast<TSaveForPressPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(part<TVelImgBtn>(panel->FilmBase(), "png_button")->Down());
    EXPECT_TRUE(part<TVelImgBtn>(panel->FilmBase(), "save_each_card_button")->Down());
    auto* dpi = part<TVelElIntegerEdit>(panel->FilmBase(), "dpi_edit");
    EXPECT_EQ(dpi->AsInteger(), 300);
    // Ten presses take the resolution from 300 to 400.
    for (int i = 0; i < 10; ++i)
        part<TVelImgBtn>(panel->FilmBase(), "dpi_inc_button")->Click();
    EXPECT_EQ(dpi->AsInteger(), 400);
    // The date comes from the fixture's fixed clock, so the name is the same on whatever day the
    // test runs. The country set above puts the day first.
    EXPECT_EQ(part<TVelElHTMLLabel>(panel->FilmBase(), "folder_name_label")->Caption(), QStringLiteral("\"Ready 03-05-2024\""));
    part<TVelImgBtn>(panel->FilmBase(), "bmp_button")->Click();
    // The stored format is read only after the panel has been closed and pending events have run.
    FilmList().PopFilm();
    settle();
    EXPECT_EQ(ReadRegistryInteger(RegistryRoot::CurrentUser, kPageSetupSettingsKey, QStringLiteral("savepress"), 0),
              3);
}

// "What is this?" over any control of Steps V and VI finds a page: the
// control's own, its film's, else the one of what the workbench shows.
TEST_F(PageSetup, EveryControlOfTheStepsNamesAHelpPage) {
    ConnectHelp();
    openStepFiveWith(storedCard("Card", 85, 55));
    TStep5Panel* film = step5();
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(ContextHelpKeyword(part<QWidget>(film->FilmBase(), "set_printer_button")), QStringLiteral("S5"));
    // The field itself belongs to a job's view, and the keyword has to be found by looking further
    // up from it.
    EXPECT_EQ(ContextHelpKeyword(part<QWidget>(film->JobsView()->View(0), "quantity_edit")), QStringLiteral("S5"));
    EXPECT_EQ(ContextHelpKeyword(part<QWidget>(film->PageView(), "sheet")), QStringLiteral("S5"));
    EXPECT_EQ(ContextHelpKeyword(part<QWidget>(film->ControlPanel(), "makeup_name_edit")), QStringLiteral("S5"));

    MainPanel()->ShowStep6();
    ShowSaveForPress();
    auto* panel = dynamic_cast<TSaveForPressPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ContextHelpKeyword(part<QWidget>(panel->FilmBase(), "apply_button")), QStringLiteral("S6SaveForPress"));
    const auto previews = MainPanel()->HolderForWorkWindow()->findChildren<TMakeUpPageView*>();
    ASSERT_FALSE(previews.isEmpty());
    // The preview is not part of the print-shop panel, yet it answers with that panel's page. The
    // same kind of view gave S5 in Step V, so the answer follows what the workbench shows.
    EXPECT_EQ(ContextHelpKeyword(previews.first()), QStringLiteral("S6SaveForPress"));
    // The fallback is shared by the whole process, so it is cleared for the tests that follow.
    SetContextHelpFallback({});
}

// The format captions stand clear of their switches: the caption's ink
// begins right of the switch's picture.
TEST_F(PageSetup, PrintShopFormatCaptionsClearTheirSwitches) {
    openStepFiveWith(storedCard("Card", 85, 55));
    MainPanel()->ShowStep6();
    ShowSaveForPress();
    auto* panel = dynamic_cast<TSaveForPressPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"tiff_button", "jpeg_button", "png_button", "bmp_button"}) {
        auto* button = part<TVelImgBtn>(panel->FilmBase(), name);
        // The button is drawn twice, with and without its caption. Pixels that differ between the
        // two are the caption's ink, so neither its colour nor its font has to be known.
        const QImage withCaption = button->grab().toImage();
        const QString caption = button->Caption();
        button->SetCaption(QString());
        const QImage without = button->grab().toImage();
        button->SetCaption(caption);
        // Both limits start outside the picture. If no pixel differs, right stays at -1, and the
        // check after the loop fails instead of passing on an invisible caption.
        int left = withCaption.width(), right = -1;
        for (int y = 0; y < withCaption.height(); ++y)
            for (int x = 0; x < withCaption.width(); ++x)
                if (withCaption.pixel(x, y) != without.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << name;
        EXPECT_GE(left, button->Pic().Width()) << name;
        // At least one column at the right edge has to be free of ink; a caption cut off by the
        // edge would reach it.
        EXPECT_LT(right, button->width() - 1) << name << ": the caption is not cut off";
    }
}

// wholePages chooses between one file for each page and one for each printed card; the two also
// differ in how the files are named.
struct SaveCase {
    const char* name;
    bool wholePages;
    TPressFormat format;
};

class PressSave : public PageSetup, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PressSave, WritesThePicturesTMakeUpImagesDraws) {
    const SaveCase& c = GetParam();
    const QString green = cardWithThumbnail("Green card", 85, 55, RGBColor(0, 160, 0));
    const QString blue = cardWithThumbnail("Blue card", 60, 40, RGBColor(0, 0, 255));
    TMakeUp& makeUp = makeUpOf({green, blue}, 2);
    // At 50 dpi the pictures stay small enough to compare every pixel.
    TPressRequest request{desktop.path(), QStringLiteral("Ready"), c.wholePages, c.format, 50, true};
    const TPressResult result = SaveMakeUpForPress(makeUp, request);
    ASSERT_TRUE(result.Saved) << result.Message.toStdString();
    // Draws the same set-up again at the same resolution, apart from the saving, to get the
    // pictures and the names the files are compared with.
    TMakeUpImages images(makeUp, 50);
    std::vector<TFastDIB> expected;
    QStringList names;
    if (c.wholePages) {
        for (int p = 0; p < images.PageCount(); ++p) {
            expected.push_back(images.RenderPage(p, true));
            // Padded to two digits, so page 1 is Page 01 and the files sort in page order.
            names << QStringLiteral("Page %1").arg(p + 1, 2, 10, QLatin1Char('0'));
        }
    } else {
        for (int job : images.PrintedJobs()) {
            expected.push_back(*images.RenderCard(job));
            names << makeUp.Jobs().GetJob(job).Name;
        }
    }
    ASSERT_EQ(result.Files.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString file = result.Files[qsizetype(i)];
        EXPECT_EQ(QFileInfo(file).completeBaseName(), names[qsizetype(i)]);
        // The extension comes with its dot, which mid(1) drops because suffix() has none.
        EXPECT_EQ(QFileInfo(file).suffix(), PressFileExtension(c.format).mid(1));
        double dpi = 0;
        const QImage image = readPicture(file, dpi);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        // Has to be fatal: the loop below reads the expected picture at the file's coordinates and
        // would leave its memory if the sizes differed.
        ASSERT_EQ(image.size(), QSize(expected[i].Width(), expected[i].Height()));
        // Some formats keep whole dots per metre: 50 dpi is 1968.5, stored as 1969 and read back
        // as 50.01.
        EXPECT_NEAR(dpi, 50, 0.5);
        // Lossless formats match exactly; JPEG on average within a few levels.
        qint64 sum = 0, count = 0;
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor got = image.pixelColor(x, y), want = pixel(expected[i], x, y);
                // Each channel counts by itself, so an error in one colour cannot cancel an error
                // in another. The largest difference serves the lossless formats and the average
                // serves JPEG.
                for (int d : {got.red() - want.red(), got.green() - want.green(), got.blue() - want.blue()}) {
                    worst = std::max(worst, std::abs(d));
                    sum += std::abs(d);
                    ++count;
                }
            }
        if (c.format == TPressFormat::Jpg)
            EXPECT_LE(double(sum) / double(count), 4.0) << file.toStdString();
        else
            EXPECT_EQ(worst, 0) << file.toStdString();
    }
}

// All four formats for whole pages and again for single cards.
INSTANTIATE_TEST_SUITE_P(
    Formats, PressSave,
    ::testing::Values(SaveCase{"pages_tif", true, TPressFormat::Tif}, SaveCase{"pages_jpg", true, TPressFormat::Jpg},
                      SaveCase{"pages_png", true, TPressFormat::Png}, SaveCase{"pages_bmp", true, TPressFormat::Bmp},
                      SaveCase{"cards_tif", false, TPressFormat::Tif}, SaveCase{"cards_jpg", false, TPressFormat::Jpg},
                      SaveCase{"cards_png", false, TPressFormat::Png}, SaveCase{"cards_bmp", false, TPressFormat::Bmp}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(PageSetup, PagesWrittenWhileTheNextIsDrawnAreTheFilesOfEachPage) {
    // Pages of two cards in turn on sheets that take turns: each file holds
    // exactly its own page, in page order.
    const QString green = cardWithThumbnail("Green card", 85, 55, RGBColor(0, 160, 0));
    const QString blue = cardWithThumbnail("Blue card", 60, 40, RGBColor(0, 0, 255));
    // 14 copies of each give 28 cards, enough for at least three pages, so a sheet that is used in
    // turn has to be used again.
    TMakeUp& makeUp = makeUpOf({green, blue}, 14);
    TPressRequest request{desktop.path(), QStringLiteral("Ready"), true, TPressFormat::Tif, 30, true};
    const TPressResult result = SaveMakeUpForPress(makeUp, request);
    ASSERT_TRUE(result.Saved) << result.Message.toStdString();
    TMakeUpImages images(makeUp, 30);
    ASSERT_GE(images.PageCount(), 3);
    ASSERT_EQ(result.Files.size(), images.PageCount());
    for (int p = 0; p < images.PageCount(); ++p) {
        QFile file(result.Files[p]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared byte for byte with the same page drawn and encoded on its own. A page written
        // while its sheet was already being redrawn, or under another page's name, would differ.
        EXPECT_EQ(file.readAll(), WriteTiff(images.RenderPage(p, true), 30)) << "page " << p + 1;
    }
}

TEST_F(PageSetup, SavingForThePrintShopSaysWhatStoppedIt) {
    TMakeUp& empty = CreateMakeUp();
    TPressRequest request{desktop.path(), QStringLiteral("Ready"), true, TPressFormat::Tif, 50, true};
    TPressResult result = SaveMakeUpForPress(empty, request);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.Message.startsWith(QStringLiteral("Page Setup is not specified")));
    // The refusal comes before anything is written: not even an empty target folder is left.
    EXPECT_TRUE(QDir(desktop.path()).isEmpty());

    // This destroys the set-up behind empty, which is not used from here on. The request is kept,
    // and only its parent folder changes.
    TMakeUp& makeUp = makeUpOf({storedCard("Card", 85, 55)}, 1);
    // A desktop that cannot be made (a file stands in its way) gives a message.
    QFile blocker(desktop.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path needs blocker to be a folder, but it is a file, so creating the folders fails on
    // any system.
    request.ParentFolder = desktop.file("blocker/Desktop");
    result = SaveMakeUpForPress(makeUp, request);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.Message.contains(QStringLiteral("could not be made"))) << result.Message.toStdString();

    // A missing desktop is made.
    request.ParentFolder = desktop.file("Missing/Desktop");
    result = SaveMakeUpForPress(makeUp, request);
    EXPECT_TRUE(result.Saved) << result.Message.toStdString();
}

} // namespace
