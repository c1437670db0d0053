// Cards as printing draws them: rendered from their folders at the printer's
// resolution (at most 600 dpi), turned for turned slots, stretched into their
// slots or centred in pre-cut cells of another size, with crop marks.

#include "PrintingFixtures.h"

#include "foundation/lib_MeasurementConvert.h"
#include "workbench/printing/CardImageForPrinter.h"
#include "workbench/printing/MarkersForCut.h"
#include "workbench/printing/MakeUpPrint.h"

#include <QFileInfo>
#include <QPainter>

namespace {

using namespace printing_test;

// ---- Cards --------------------------------------------------------------------------

TEST_F(PrintingTest, ACardRendersAtItsSizeAndItsTurnedCopyPutsTheTopLeftCornerTopRight) {
    const QString folder = makeCard("Quarters", 85, 55, kGreen, true);
    const std::optional<TFastDIB> card = RenderCardBitmap(600, folder);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Size(), (TSize{2008, 1299}));
    EXPECT_EQ(card->Bpp(), 24);
    EXPECT_TRUE(near(pixelOf(*card, 100, 100), qColor(kBlue)));
    EXPECT_TRUE(near(pixelOf(*card, 1900, 1200), qColor(kRed)));

    const TFastDIB turned = TurnCardBitmap(*card);
    EXPECT_EQ(turned.Size(), (TSize{1299, 2008}));
    EXPECT_TRUE(near(pixelOf(turned, 1200, 100), qColor(kBlue)));
    EXPECT_TRUE(near(pixelOf(turned, 100, 100), qColor(kRed)));
    EXPECT_TRUE(near(pixelOf(turned, 100, 1900), qColor(kRed)));
}

TEST_F(PrintingTest, AFolderWithoutACardGivesNoPictureAndStaysAsItWas) {
    const QString gone = m_storage.file("Works/Gone.card/Source");
    EXPECT_FALSE(RenderCardBitmap(100, gone).has_value());
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(m_storage.file("Works/Gone.card")));

    const QString empty = m_storage.mkdir("Works/Empty.card/Source");
    EXPECT_FALSE(RenderCardBitmap(100, empty).has_value());
    EXPECT_TRUE(QDir(empty).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(PrintingTest, CardsAreRenderedAtThePrinterResolutionButNeverFinerThan600Dpi) {
    const QString folder = makeCard("Plain", 85, 55, kGreen);
    TMakeUp& makeUp = makeUpOf({folder}, {1});
    for (const auto& [printerDpi, cardDpi] : {std::pair{300, 300}, {600, 600}, {1200, 600}}) {
        Printer().SetResolution(printerDpi);
        makeUp.PrinterChanged();
        EXPECT_EQ(CardPrintResolution(makeUp), cardDpi) << printerDpi;
        const std::optional<TFastDIB> card = RenderCardForPrinter(makeUp, folder);
        ASSERT_TRUE(card.has_value());
        EXPECT_EQ(card->Width(), MmToPixels(85, cardDpi)) << printerDpi;
    }
}

// ---- Placing a card in its slot ------------------------------------------------------

TEST_F(PrintingTest, ACardIsStretchedToItsSlotButCentredUnscaledInACellOfAnotherSize) {
    Printer().SetResolution(600);
    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {1});
    ASSERT_EQ(makeUp.DpiX(), 600);
    const TPoint origin(150, 150);
    struct Case {
        const char* what;
        int width, height;  // the slot, in the card's own orientation
        bool turned;
        int pictureWidth, pictureHeight;
        QRectF expected;
    };
    const Case cases[] = {
        {"the card's own size", 2008, 1299, false, 2008, 1299, {153, 153, 2008, 1299}},
        {"turned: 2008 x 1299 goes into 1299 x 2008", 2008, 1299, true, 1299, 2008, {153, 153, 1299, 2008}},
        {"a cell 10 pixels wider", 2018, 1299, false, 2008, 1299, {158, 153, 2008, 1299}},
        {"a turned cell 10 pixels higher", 2018, 1299, true, 1299, 2008, {153, 158, 1299, 2008}},
        // The cell's canvas at the picture's scale is 2018 x 1004 / 2008 = 1009 wide, the
        // picture 2 pixels in, and the canvas is stretched by 2 to the cell.
        {"a picture of half the resolution in a wider cell", 2018, 1299, false, 1004, 650, {157, 153, 2008, 1299}},
    };
    for (const Case& test : cases) {
        TMakeUpCardSlot slot(0);
        slot.SetBounds(303, 303, test.width, test.height);
        slot.Turned = test.turned;
        const QRectF rect = TMakeUpPrint::PictureRect(makeUp, slot, origin, test.pictureWidth, test.pictureHeight);
        EXPECT_NEAR(rect.x(), test.expected.x(), 1e-6) << test.what;
        EXPECT_NEAR(rect.y(), test.expected.y(), 1e-6) << test.what;
        EXPECT_NEAR(rect.width(), test.expected.width(), 1e-6) << test.what;
        EXPECT_NEAR(rect.height(), test.expected.height(), 1e-6) << test.what;
    }
}

// ---- Crop marks -----------------------------------------------------------------------

TEST_F(PrintingTest, CropMarksAreTwoMillimetreLsOutsideTheTopLeftAndOnTheRightAndBottomLines) {
    Printer().SetResolution(600);
    TMakeUp& makeUp = CreateMakeUp();
    TMakeUpPage page;
    TMakeUpCardSlot slot(0);
    slot.SetBounds(303, 303, 400, 200);
    page.AddSlot(slot);

    QImage canvasImage(800, 600, QImage::Format_RGB32);
    canvasImage.fill(Qt::white);
    {
        QPainter canvas(&canvasImage);
        DrawCutMarks(canvas, makeUp, page, TPoint(150, 150));
    }
    const auto black = [&](int x, int y) { return canvasImage.pixelColor(x, y) == QColor(Qt::black); };
    const int a = MmToPixels(2, 600);  // 47
    const int right = 153 + 400, bottom = 153 + 200;

    // Top left: from (150, 150) along the top to (150 + a, 150) and down to (150, 150 + b), 3 pixels wide.
    EXPECT_TRUE(black(150, 150));
    EXPECT_TRUE(black(150 + a - 1, 149) && black(150 + a - 1, 151));
    EXPECT_FALSE(black(150 + a, 150));
    EXPECT_FALSE(black(170, 148) || black(170, 152));
    EXPECT_TRUE(black(149, 150 + a - 1) && black(151, 150 + a - 1));
    EXPECT_FALSE(black(150, 150 + a));
    // Top right: on the line x = right, reaching back a along the top.
    EXPECT_TRUE(black(right, 150) && black(right, 150 + a - 1));
    EXPECT_TRUE(black(right - a + 1, 150));
    EXPECT_FALSE(black(right - a, 150));
    // Bottom left and bottom right: on the line y = bottom.
    EXPECT_TRUE(black(150, bottom) && black(150 + a - 1, bottom));
    EXPECT_TRUE(black(right, bottom) && black(right - a + 1, bottom) && black(right, bottom - a + 1));
    // Nothing along the middle of the edges, nothing on the card.
    EXPECT_FALSE(black(153 + 200, 150));
    EXPECT_FALSE(black(150, 153 + 100));
    EXPECT_FALSE(black(153 + 200, 153 + 100));
}

} // namespace
