// Pictures of the pages and cards of a set-up for a print shop, drawn as
// printing draws them.

#include "PrintingFixtures.h"

#include "foundation/lib_MeasurementConvert.h"
#include "platform/Numbers.h"
#include "workbench/printing/MakeUpImages.h"

namespace {

using namespace printing_test;

TEST_F(PrintingTest, PicturesOfThePagesAreDrawnAsPrintingDrawsThem) {
    const QString quarters = makeCard("Quarters", 100, 60, kGreen, true);
    const QString plain = makeCard("Plain", 100, 60, kGreen);
    const QString unused = makeCard("Unused", 100, 60, kRed);
    TMakeUp& makeUp = makeUpOf({quarters, unused, plain}, {5, 0, 5});

    for (const int resolution : {100, 50}) {
        TMakeUpImages images(makeUp, resolution);
        EXPECT_EQ(images.PageSize(), (TSize{MulDiv(makeUp.PhysicalWidth(), resolution, 100),
                                            MulDiv(makeUp.PhysicalHeight(), resolution, 100)}));
        for (int page = 0; page < images.PageCount(); ++page) {
            const TFastDIB sheet = images.RenderPage(page, page == 0);
            checkSheet(sheet.ToQImage(), makeUp, page, page == 0, resolution / 100.0, quarters);
        }
    }

    TMakeUpImages images(makeUp, 300);
    EXPECT_EQ(images.PrintedJobs(), (std::vector<int>{0, 2}));
    const std::optional<TFastDIB> card = images.RenderCard(2);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Size(), (TSize{MmToPixels(100, 300), MmToPixels(60, 300)}));
}

} // namespace
