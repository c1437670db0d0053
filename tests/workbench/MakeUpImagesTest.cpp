// Pictures of the pages and cards of a set-up for a print shop, drawn as
// printing draws them.

#include "PrintingFixtures.h"

#include "foundation/lib_MeasurementConvert.h"
#include "model/ModelHooks.h"
#include "model/pictures/PictureElement.h"
#include "platform/Numbers.h"
#include "platform/Workers.h"
#include "resources/strings/PictureStrings.h"
#include "workbench/printing/MakeUpImages.h"

namespace {

using namespace printing_test;

TEST_F(PrintingTest, PicturesOfThePagesAreDrawnAsPrintingDrawsThem) {
    const QString quarters = makeCard("Quarters", 100, 60, kGreen, true);
    const QString plain = makeCard("Plain", 100, 60, kGreen);
    const QString unused = makeCard("Unused", 100, 60, kRed);
    // The middle quantity is 0, so job 1 has a card but no slot on a page. That makes job indices
    // and printed positions differ below.
    TMakeUp& makeUp = makeUpOf({quarters, unused, plain}, {5, 0, 5});

    // The expected page size scales the set-up's own by resolution / 100, so 50 gives half the
    // width and height, and checkSheet gets the matching factor 0.5.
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
    // RenderCard takes the job index, not a position in PrintedJobs: 2 is the plain card although
    // it is second in that list.
    const std::optional<TFastDIB> card = images.RenderCard(2);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Size(), (TSize{MmToPixels(100, 300), MmToPixels(60, 300)}));
}

TEST_F(PrintingTest, CardsRenderedOnSeveralThreadsGiveTheOneThreadPage) {
    QStringList folders;
    // The sizes run from 50 x 30 to 62 x 34 mm, so no two cards can stand in for each other if
    // threads mix up their results.
    for (int i = 0; i < 5; ++i)
        folders << makeCard(QStringLiteral("Card %1").arg(i), 50 + 3 * i, 30 + i, i % 2 ? kGreen : kRed, i % 2 == 0);
    // One card's picture is gone: it renders black and says so, from a worker.
    {
        std::unique_ptr<TCard> card = LoadCard(folders[1]);
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
        picture->SetOriginalPicture(quarterPicture());
        picture->SetBounds(5, 5, 20, 10);
        picture->SetShadow(true);
        SaveElement(card.get());
        // The file goes only after SaveElement, so the stored card still names a picture that can
        // no longer be loaded.
        QFile::remove(picture->GetOriginalPicturePath());
    }
    TMakeUp& makeUp = makeUpOf(folders, {2, 2, 2, 2, 2});
    QStringList messages;
    ModelHooks().messageWindow.show = [&messages](const QString& text) { messages << text; };
    // A fresh TMakeUpImages for each run keeps cards rendered by the first from being reused in
    // the second, and the missing picture is reported again.
    const auto sheet = [&](int threads) {
        Workers::setThreadCount(threads);
        TMakeUpImages images(makeUp, 150);
        return images.RenderPage(0, true);
    };
    const TFastDIB one = sheet(1);
    EXPECT_EQ(messages, QStringList{sPictureFileError()});
    messages.clear();
    const TFastDIB many = sheet(4);
    EXPECT_EQ(messages, QStringList{sPictureFileError()}) << "shown by the GUI thread once the cards are done";
    Workers::setThreadCount(0);
    // The hook holds a reference to the local messages, so it has to be taken off before the test
    // returns.
    ModelHooks().messageWindow.show = nullptr;
    EXPECT_TRUE(many.SamePixels(one));
}

} // namespace
