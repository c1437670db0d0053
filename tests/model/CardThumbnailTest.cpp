// The card rendered from its model: background, pictures and inscriptions in
// stacking order; "thumbnail.jpg" written and read back.

#include "foundation/pictures/VelPNG.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/ModelHooks.h"
#include "model/pictures/PictureLoading.h"
#include "platform/Errors.h"
#include "tests/support/ChildTest.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Rgb {
    int r, g, b;
};

// Pixel bytes are stored blue, green, red, so they are swapped here; every colour check below
// depends on this order.
Rgb At(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return {p[2], p[1], p[0]};
}

// Each channel may differ by up to the tolerance, the limit included. The default of 40 leaves
// room for scaling blur; exact checks pass 0.
bool Near(Rgb c, TColor color, int tolerance = 40) {
    return std::abs(c.r - GetRValue(color)) <= tolerance && std::abs(c.g - GetGValue(color)) <= tolerance &&
           std::abs(c.b - GetBValue(color)) <= tolerance;
}

// Pixels of the rectangle darker than mid grey.
int DarkPixels(const TFastDIB& dib, QRect area) {
    int count = 0;
    // The area is clipped to the picture, so a box reaching past the card's edge is counted only
    // where pixels exist. QRect's right and bottom are inclusive, hence <= with the last index.
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), dib.Height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), dib.Width() - 1); ++x) {
            const Rgb c = At(dib, x, y);
            // Dark means a channel sum below 300. White (765) and yellow (510) do not count, but
            // pure red or blue (255) does, so use this only over light backgrounds.
            count += c.r + c.g + c.b < 3 * 100;
        }
    return count;
}

// A 32-bit picture of one colour; transparency 0 is opaque, 255 invisible.
TFastDIB Solid(int width, int height, TColor color, uint8_t transparency = 0) {
    TFastDIB dib(width, height, 32);
    dib.FillColor(color);
    dib.SetTransparency(transparency);
    return dib;
}

// Every file below the folder but the thumbnail, with a hash of its bytes.
QStringList FilesAndHashes(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Rendering rewrites the thumbnail, so it would differ between two listings even when the
        // card itself stayed the same.
        if (path.endsWith("thumbnail.jpg"))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        out << path + " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
    }
    // A directory iterator promises no order; sorting lets two listings be compared directly.
    out.sort();
    return out;
}

// A card of 90 x 50 mm, 340 x 189 pixels at 96 dpi, in a folder of its own. The folder is declared
// before the card, so the card is destroyed first, while its files still exist.
struct Thumbnail : testing::Test {
    TestFolder folder;
    std::unique_ptr<TCard> card = std::make_unique<TCard>();

    Thumbnail() {
        card->SetFolder(folder.mkdir("Test.card/Source"));
        card->SetBounds(0, 0, 90, 50);
        card->AddLayer();
        card->AddLayer();
    }

    // The card owns the new inscription; the returned pointer is valid only as long as the card
    // keeps it. Read the box after this call rather than assuming the 5 x 5 mm set here.
    TInscriptionElement* AddText(const QString& text, double left, double top, int layer = 0, int points = 28) {
        auto* inscription = static_cast<TInscriptionElement*>(
            card->AddChild(std::make_unique<TInscriptionElement>(), layer, false));
        inscription->SetBounds(left, top, 5, 5);
        inscription->SetFontName("Liberation Sans");
        inscription->SetFontSize(points);
        inscription->TypeText(text);
        return inscription;
    }

    TPictureElement* AddPicture(const TFastDIB& dib, QRectF mm, int layer = 0) {
        // The counter is shared by all tests in the process, so two pictures of one card never end
        // up in the same file.
        static int count = 0;
        const QString file = folder.file(QStringLiteral("picture%1.png").arg(++count));
        SavePngFile(dib, file);
        auto* picture =
            static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), layer, false));
        picture->SetOriginalPicture(file);
        picture->SetBounds(mm.left(), mm.top(), mm.width(), mm.height());
        return picture;
    }

    // An element's box in pixels at 96 dpi.
    static QRect Box(const TElement& e) {
        return QRect(MmToPixels(e.Left(), 96), MmToPixels(e.Top(), 96), MmToPixels(e.Width(), 96),
                     MmToPixels(e.Height(), 96));
    }
};

// The photograph's colour at a place given as a share of its width and height.
Rgb GradientAt(double across, double down) {
    // Red stays at 100, green grows downwards and blue to the right: the centre (0.5, 0.5) gives
    // 100, 127, 127. A wrong place therefore shows as a wrong colour.
    return {100, int(down * 255), int(across * 255)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace

TEST_F(Thumbnail, WithoutBackgroundAndColorTheCardIsWhiteUnderItsElements) {
    card->SetColorEnabled(false);
    TInscriptionElement* text = AddText("Hi", 10, 10);
    text->SetFontColor(clBlack);
    const TFastDIB picture = RenderCardPicture(*card, 96);
    ASSERT_EQ(picture.Bpp(), 24);
    EXPECT_EQ(picture.Width(), 340);
    EXPECT_EQ(picture.Height(), 189);
    // The minimum of 30 makes sure that text was drawn at all; without it the equality below would
    // also hold for a blank card.
    EXPECT_GT(DarkPixels(picture, Box(*text)), 30);
    // Equal counts for the whole card and for the text's box mean that nothing dark lies outside
    // the box.
    EXPECT_EQ(DarkPixels(picture, QRect(0, 0, 340, 189)), DarkPixels(picture, Box(*text)));
    EXPECT_TRUE(Near(At(picture, 2, 2), clWhite, 0));
    EXPECT_TRUE(Near(At(picture, 339, 188), clWhite, 0));
}

// Nothing switches the colour on here, so the test also relies on a new card having it enabled.
TEST_F(Thumbnail, TheCardColorFillsTheCardWhenOn) {
    card->SetColor(RGBColor(0, 128, 255));
    const TFastDIB picture = RenderCardPicture(*card, 96);
    for (QPoint p : {QPoint(0, 0), QPoint(170, 90), QPoint(339, 188)})
        EXPECT_TRUE(Near(At(picture, p.x(), p.y()), RGBColor(0, 128, 255), 0));
}

TEST_F(Thumbnail, TheBackgroundTileRepeatsFromTheTopLeftCornerCutAtTheEdges) {
    // A tile red on its left half, blue on its right half.
    TFastDIB tile(20, 20, 24);
    tile.FillColor(clRed);
    TFastDIB right(10, 20, 24);
    right.FillColor(RGBColor(0, 0, 255));
    // The blue half covers columns 10 to 19 of the tile, leaving 0 to 9 red.
    tile.Draw(right, 10, 0);
    const QString file = folder.file("tile.png");
    SavePngFile(tile.ConvertedTo(32), file);
    card->SetBackgroundPicture(file);
    card->SetBackgroundEnabled(true);
    card->SetColorEnabled(false);  // the picture's own colours
    card->SetTileWidth(10);
    card->SetTileHeight(10);

    // 10 mm at 96 dpi is 38 pixels: 9 tiles across 340 pixels, the last one
    // cut after 36, and 5 down 189 pixels.
    const TFastDIB picture = RenderCardPicture(*card, 96);
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(testing::Message() << "tile " << column << ", " << row);
            // In a tile of 38 pixels the colours meet at 19, so offsets 5 and 31 stay clear of
            // pixels blended by scaling. The last column starts at 304 and is sampled at 309 and
            // 335, the last row at 152 and is sampled at 157 and 183.
            EXPECT_TRUE(Near(At(picture, column * 38 + 5, row * 38 + 5), clRed));
            EXPECT_TRUE(Near(At(picture, column * 38 + 31, std::min(row * 38 + 31, 188)), RGBColor(0, 0, 255)));
        }
}

TEST_F(Thumbnail, AStretchedBackgroundIsTheCardItselfUnderItsElements) {
    // Every pixel of the picture differs, so that a pixel out of place shows.
    TFastDIB photo(61, 37, 32);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            uint8_t* p = photo.PixelAt(x, y);
            // Blue reaches 240 at x = 60 and green 216 at y = 36. Neither wraps, so this pair
            // alone identifies each pixel.
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 6);
            p[2] = uint8_t((x * 7 + y * 3) % 256);
        }
    const QString file = folder.file("photo.png");
    SavePngFile(photo, file);
    card->SetBackgroundPicture(file);
    card->SetBackgroundEnabled(true);
    card->SetBackgroundStretch(true);
    card->SetColorEnabled(false);
    // The picture covers pixels 38 to 113 across and 38 to 75 down. This box is reused for every
    // card width below.
    const QRect blue = Box(*AddPicture(Solid(4, 4, RGBColor(0, 0, 255)), {10, 10, 20, 10}));

    // Odd widths too: each row is widened and narrowed in place.
    for (const double width : {90.0, 0.3, 0.6, 1.0, 33.3}) {
        // The widths come to 340, 1, 2, 4 and 126 pixels. On the three narrow cards the blue
        // picture lies wholly beyond the right edge and only background is compared.
        card->SetBounds(0, 0, width, 50);
        const TFastDIB picture = RenderCardPicture(*card, 96);
        TFastDIB background;
        // The background rendered on its own is the reference: outside the blue picture the card
        // must match it exactly.
        card->RenderBackgroundPicture(background, 96);
        // Must stop the test on a mismatch, because the loop reads both pictures at the same
        // coordinates.
        ASSERT_EQ(picture.Size(), background.Size()) << width;
        // One flag for the whole picture gives a single failure per width instead of up to 64260.
        bool same = true;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const Rgb got = At(picture, x, y), want = At(background, x, y);
                const bool onBlue = blue.contains(x, y);
                same &=
                    onBlue ? Near(got, RGBColor(0, 0, 255), 0) : got.r == want.r && got.g == want.g && got.b == want.b;
            }
        EXPECT_TRUE(same) << width;
    }
}

TEST_F(Thumbnail, ElementsAreDrawnInLayerOrderWithTheirTransparency) {
    TPictureElement* yellow = AddPicture(Solid(20, 20, RGBColor(255, 255, 0)), {5, 5, 60, 30}, 0);
    TInscriptionElement* text = AddText("MWM", 10, 10, 1);
    text->SetFontColor(clBlack);
    // Half invisible, half green, on top of everything.
    TFastDIB half = Solid(20, 20, RGBColor(0, 255, 0));
    // Drawing has to copy the transparency along with the colour; blending an invisible picture
    // over the green would leave the left half green.
    half.Draw(Solid(10, 20, RGBColor(0, 255, 0), 255), 0, 0);
    AddPicture(half, {70, 20, 10, 10}, 1);

    TFastDIB picture = RenderCardPicture(*card, 96);
    // Yellow is too bright to count as dark, so the dark pixels can only come from the text.
    EXPECT_GT(DarkPixels(picture, Box(*text)), 30);  // text above the yellow picture
    EXPECT_TRUE(Near(At(picture, MmToPixels(6, 96), MmToPixels(33, 96)), RGBColor(255, 255, 0), 0));
    EXPECT_TRUE(Near(At(picture, MmToPixels(72, 96), MmToPixels(25, 96)), clWhite, 0));  // the invisible half
    // The picture spans 70 to 80 mm: 72 falls in its left half and 78 in its right. Both are clear
    // of the yellow one, which ends at 65 mm.
    EXPECT_TRUE(Near(At(picture, MmToPixels(78, 96), MmToPixels(25, 96)), RGBColor(0, 255, 0), 0));

    yellow->MoveToLayer(1);  // now above the text
    picture = RenderCardPicture(*card, 96);
    // Zero needs the yellow picture to cover the text's whole box, and the move to place it above
    // the text already in that layer.
    EXPECT_EQ(DarkPixels(picture, Box(*text)), 0);
}

// Text with no characters and text of spaces alone are both tried. The whole card is searched, so
// a stray mark anywhere fails the test.
TEST_F(Thumbnail, AnEmptyInscriptionLeavesNoFrameOnThePicture) {
    AddText("", 10, 10);
    AddText("   ", 30, 30);
    const TFastDIB picture = RenderCardPicture(*card, 96);
    EXPECT_EQ(DarkPixels(picture, QRect(0, 0, 340, 189)), 0);
}

TEST_F(Thumbnail, TheThumbnailIsWrittenAndReadBackAtItsSize) {
    card->SetColor(RGBColor(200, 40, 40));
    AddText("Brindle", 5, 5)->SetFontColor(clWhite);
    // A card not yet rendered has no thumbnail: loading gives an empty result, not an error.
    EXPECT_FALSE(LoadCardThumbnail(card->Folder()).has_value());
    RenderCardThumbnail(*card, 96);
    // The folder is accepted with a trailing slash here and without one in the other calls.
    const std::optional<TFastDIB> thumbnail = LoadCardThumbnail(card->Folder() + "/");
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->Bpp(), 24);
    EXPECT_EQ(thumbnail->Width(), 340);
    EXPECT_EQ(thumbnail->Height(), 189);
    // JPEG is lossy, so the colour may be off by 3. The point lies far from the text in the top
    // left corner.
    EXPECT_TRUE(Near(At(*thumbnail, 300, 150), RGBColor(200, 40, 40), 3));

    // A larger resolution replaces it.
    RenderCardThumbnail(*card, 192);
    // 90 mm at 192 dpi is 680 pixels, so a leftover first thumbnail of 340 would be noticed.
    EXPECT_EQ(LoadCardThumbnail(card->Folder())->Width(), 680);
}

// Reading and writing fail differently: an unreadable thumbnail gives an empty result, while a
// failed write throws.
TEST_F(Thumbnail, ThumbnailsThatCannotBeReadOrWrittenFailQuietlyOrRaise) {
    EXPECT_FALSE(LoadCardThumbnail(QString()).has_value());
    EXPECT_FALSE(LoadCardThumbnail(folder.file("nowhere")).has_value());
    folder.write("Test.card/Source/thumbnail.jpg", "not a picture");
    EXPECT_FALSE(LoadCardThumbnail(card->Folder()).has_value());
    folder.write("Test.card/Source/thumbnail.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4));  // a JPEG that ends at once
    EXPECT_FALSE(LoadCardThumbnail(card->Folder()).has_value());

    // A folder in the thumbnail's place cannot be replaced: the error reaches the caller.
    DeleteFileForced(card->Folder() + "/thumbnail.jpg");
    folder.mkdir("Test.card/Source/thumbnail.jpg/inside");
    EXPECT_THROW(RenderCardThumbnail(*card, 96), EStreamError);
    // The failed write must also leave the obstructing folder and its contents in place.
    EXPECT_TRUE(IsExistingFolder(card->Folder() + "/thumbnail.jpg/inside"));
}

TEST_F(Thumbnail, RenderingNeverChangesTheCard) {
    card->SetBackgroundEnabled(true);  // without a picture: white, and a message
    TPictureElement* picture = AddPicture(Solid(8, 8, clRed), {50, 5, 30, 20});
    picture->SetShadow(true);
    TInscriptionElement* text = AddText("Grand Opening", 2, 30);
    text->SetHAlign(haCenter);
    AddText("", 40, 40);
    // Saving first clears the changed marks and puts the card's state on disk, so whatever differs
    // afterwards was caused by rendering.
    SaveElement(card.get());
    const QStringList files = FilesAndHashes(card->Folder());
    const TBoxMm box = text->Box();

    RenderCardThumbnail(*card, 96);
    // A second resolution shows that measuring the text at another scale does not shift its box in
    // millimetres.
    RenderCardThumbnail(*card, 300);
    EXPECT_FALSE(card->IsChanged());
    for (int i = 0; i < card->ChildCount(); ++i)
        EXPECT_FALSE(card->GetChild(i)->IsChanged()) << i;
    EXPECT_EQ(text->Box(), box);
    // Saving again would write out a change that rendering made without marking it; the hashes
    // then reveal it.
    SaveElement(card.get());
    EXPECT_EQ(FilesAndHashes(card->Folder()), files);
}

// A phone's 108-megapixel photograph (12000 x 9000), as a picture and as the
// stretched background of a card rendered at 600 dpi: each shows, at its real
// size in millimetres, while the process (a child of the test, which made the
// file) stays below a peak far under the photograph's own 324 MB at 24 bits.
TEST_F(Thumbnail, APhotoOfTodaysCamerasShowsAsPictureAndBackgroundWithinAPeak) {
    constexpr int kWidth = 12000, kHeight = 9000;
    constexpr int64_t kPeakMegabytes = 150;
    const QByteArray photoVariable = "BRINDLE_TEST_LARGE_PHOTO";
    // The variable tells the two runs apart. Unset, this is the parent, which writes the
    // photograph, reruns the test with the path in the variable and judges the child's exit code.
    // Peak memory never falls within a process, so the parent's own work must stay out of the
    // measurement.
    if (!qEnvironmentVariableIsSet(photoVariable)) {
        const QString photo = folder.file("photo.jpg");
        WriteGradientJpeg(photo, kWidth, kHeight);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(photoVariable), photo);
        const ChildTestRun run = RerunThisTest(environment, 120000);
        EXPECT_TRUE(run.endedNormally());
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return;
    }
    const QString photo = qEnvironmentVariable(photoVariable);
    QStringList messages;
    // The hooks are global and this fixture does not reset them. The lambda refers to a local
    // list, so it is removed again at the end of the test.
    ModelHooks().messageWindow.show = [&](const QString& text) { messages << text; };

    // Its real size at the tests' screen resolution of 96 PPI.
    double widthMm = 0, heightMm = 0;
    GetPictureSizeMm(photo, widthMm, heightMm);
    // 12000 pixels at 96 PPI are 3175 mm, and 9000 are 2381.25 mm.
    EXPECT_DOUBLE_EQ(widthMm, PixelsToMm(kWidth, 96));
    EXPECT_DOUBLE_EQ(heightMm, PixelsToMm(kHeight, 96));
    int width = 0, height = 0;
    GetPictureFileSize(photo, width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    card->SetBounds(0, 0, 85, 55);
    card->SetBackgroundPicture(photo);
    card->SetBackgroundEnabled(true);
    card->SetBackgroundStretch(true);
    card->SetColorEnabled(false);
    auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
    picture->SetOriginalPicture(photo);
    // 40 x 30 mm keeps the photograph's 4:3 shape; the background is stretched to 85 x 55 mm and
    // does not.
    picture->SetBounds(40, 5, 40, 30);
    const TFastDIB rendered = RenderCardPicture(*card, 600);
    ASSERT_EQ(rendered.Size(), (TSize{MmToPixels(85, 600), MmToPixels(55, 600)}));
    // The background's middle below the picture, the picture's own middle.
    EXPECT_TRUE(Near(At(rendered, MmToPixels(20, 600), MmToPixels(45, 600)), GradientAt(20 / 85.0, 45 / 55.0), 6));
    // The picture spans 40 to 80 mm across and 5 to 35 mm down, so (60, 20) is its centre. The
    // background point (20, 45) lies outside it and should show about 100, 208, 60.
    EXPECT_TRUE(Near(At(rendered, MmToPixels(60, 600), MmToPixels(20, 600)), GradientAt(0.5, 0.5), 6));
    // A picture that failed to load could be reported through the message window, so silence is
    // part of the result.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    // Read last, so that the peak includes the size queries and the rendering of both uses of the
    // photograph.
    EXPECT_LT(PeakResidentMegabytes(), kPeakMegabytes);
    ModelHooks().messageWindow.show = nullptr;
}
