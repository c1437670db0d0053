#include "EditingSandbox.h"

#include "model/elements/ElementClipboard.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "resources/strings/PictureStrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using PictureViews = EditingSandbox;

QPoint At(double xMm, double yMm) {
    return QPoint(MmToPixels(xMm, 96), MmToPixels(yMm, 96));
}

} // namespace

TEST_F(PictureViews, APictureShowsTheCardAndTheElementsBelowThroughItsTransparentParts) {
    addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    // Green on its left half, transparent on its right half, lying over the
    // red picture's right part and the card.
    addPicture(writeHalfTransparent(QStringLiteral("half.png"), 40, 20, qRgb(0, 255, 0)), 20, 5, 40, 20);
    const QImage image = shown();
    EXPECT_EQ(image.pixelColor(At(25, 15)), QColor(0, 255, 0)); // the upper picture's opaque half
    EXPECT_EQ(image.pixelColor(At(15, 15)), QColor(255, 0, 0)); // the lower picture beside it
    EXPECT_EQ(image.pixelColor(At(45, 15)), QColor(0, 0, 255)); // the card through the transparent half
    EXPECT_EQ(image.pixelColor(At(42, 12)), QColor(0, 0, 255));
}

TEST_F(PictureViews, AHighlightedPictureShowsADashedFrameInTheLayersColor) {
    TPictureView* view =
        addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20, RGBColor(255, 255, 255)), 10, 10, 30, 10);
    NElementViewFrame on(true, QColor(255, 0, 0));
    view->Recepient()->Notify(on);
    QImage image = view->grab().toImage();
    int red = 0, white = 0;
    for (int x = 0; x < image.width(); ++x)
        (image.pixelColor(x, 0) == QColor(255, 0, 0) ? red : white) += 1;
    EXPECT_GT(red, image.width() / 4);
    EXPECT_GT(white, image.width() / 4) << "dashes leave gaps";
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(255, 255, 255));
    // Two "on" need two "off".
    view->Recepient()->Notify(on);
    NElementViewFrame off(false, QColor());
    view->Recepient()->Notify(off);
    EXPECT_TRUE(view->Highlighted());
    view->Recepient()->Notify(off);
    view->Recepient()->Notify(off);
    EXPECT_FALSE(view->Highlighted());
    image = view->grab().toImage();
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixelColor(x, 0), QColor(255, 255, 255)) << x;
}

TEST_F(PictureViews, MovingAPictureKeepsItsRenderingAndResizingRendersAgain) {
    TPictureView* view = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    TElement* picture = view->Element();
    const int renders = view->FullRenderCount();
    picture->SetBounds(30, 20, 20, 10);
    EXPECT_EQ(view->FullRenderCount(), renders);
    EXPECT_EQ(view->pos(), At(30, 20));
    picture->SetBounds(30, 20, 25, 10);
    EXPECT_EQ(view->FullRenderCount(), renders + 1);
    EXPECT_EQ(view->Picture().size(), QSize(MmToPixels(25, 96), MmToPixels(10, 96)));
}

TEST_F(PictureViews, CopyingPutsTheElementAndAPictureOfTheViewsSizeOnTheClipboard) {
    TPictureView* view = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    ASSERT_TRUE(view->CopyToClipboard());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(ElementClipboardMimeType()));
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), view->size());
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
}

// A form file that went missing: the picture shows without it, the user is
// told once however many windows show it, and "formed" goes off for good (a
// change the next save writes).
TEST_F(PictureViews, AFormThatCannotBeReadIsToldOnceAndSwitchedOff) {
    TPictureView* view = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    TPictureElement* picture = view->PictureElement();
    picture->SetFormPicture(writePicture(QStringLiteral("shape.bmp"), 40, 20, clWhite));
    picture->SetFormed(true);
    OpenCardWindow(card); // a second view of the picture
    QCoreApplication::processEvents();
    DeleteFileForced(picture->GetFormPicturePath());
    SaveElement(card);
    messages.clear();

    picture->SetLightness(10); // renders again
    QTRY_VERIFY(!picture->Form().formed);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList{sCustomShapesError()});
    EXPECT_TRUE(picture->IsChanged());
    EXPECT_FALSE(view->Picture().isNull());

    picture->SetLightness(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.size(), 1);
}
