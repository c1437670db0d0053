/*
 * Runs the commands that rewrite a picture element's own files: turning, mirroring and cropping.
 * The tests give an element tiny pictures of known pixels, call a command, load the files back
 * from the element folder and compare pixels, bounds and ratios with values worked out by hand.
 * Setup calls reach the same notification log as the commands, so a test that checks the log
 * clears it just before the call. Where a command must do nothing, a snapshot of settings, bounds
 * and file contents from before is compared with one from after.
 */
#include "PictureTestSupport.h"
#include "model/pictures/PictureElement.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "model/pictures/PictureLoading.h"
#include "platform/codecs/JpegFile.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Four different opaque pixels (red, blue, green, white), so that the order of the pixels after a
// command shows where each one went.
constexpr uint32_t a = 0x00FF0000, b = 0x000000FF, c = 0x0000FF00, d = 0x00FFFFFF;

// Reads the file the element names now, not a picture in memory, so a command that changed only
// its memory would not pass.
TFastDIB LoadOriginal(const TPictureElement& e) {
    TFastDIB picture;
    LoadPictureBitmap(e.GetOriginalPicturePath(), picture);
    return picture;
}

// Goes through the form loader, whose result the tests read as one grey byte per pixel even though
// setForm writes a 32-bit PNG.
TFastDIB LoadForm(const TPictureElement& e) {
    TFastDIB form;
    LoadFormBitmap(e.GetFormPicturePath(), form);
    return form;
}

// Everything a command may change: settings, bounds and the element folder's
// files with their contents.
QStringList Snapshot(const PlacedPicture& p) {
    TStringList keys;
    p.element->WriteKeys(keys);
    QStringList state = keys.Lines();
    for (double v : {p.element->Left(), p.element->Top(), p.element->Width(), p.element->Height()})
        state << FloatToText(v);
    // The names come sorted, so two snapshots of an unchanged folder list them in the same order.
    // The hash shows a change inside a file whose name stayed the same.
    for (const QString& name : p.files())
        state << name + " " +
                     QCryptographicHash::hash(p.folder.read("Source/" + GetFileName(p.element->Folder()) + "/" + name),
                                              QCryptographicHash::Md5)
                         .toHex();
    return state;
}

} // namespace

TEST(PictureTurns, TurningSwapsTheSidesTheTileAndTheRatios) {
    PlacedPicture p;
    p.setPicture(Dib(2, 1, {a, b}));
    TPictureElement& e = *p.element;
    e.SetBounds(0, 0, 40, 20);
    e.SetSaveAspect(true);
    // Taken before the turn, since the turn exchanges the two values and the check below needs the
    // old ones.
    const double tileWidth = e.Tiling().width, tileHeight = e.Tiling().height;
    p.save();
    p.reset();

    e.TurnLeft();
    // A left turn brings the right end to the top: the row a b becomes a column with b above a.
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{b, a}));
    EXPECT_EQ((std::vector{e.Width(), e.Height()}), (std::vector{20.0, 40.0}));
    EXPECT_EQ((std::vector{e.Tiling().width, e.Tiling().height}), (std::vector{tileHeight, tileWidth}));
    // The ratio is width to height, so 40 x 20 with ratio 2 becomes 20 x 40 with ratio 0.5.
    EXPECT_DOUBLE_EQ(e.Tiling().aspect, 0.5);
    EXPECT_DOUBLE_EQ(e.AspectLock().ratio, 0.5);
    EXPECT_EQ(p.log, QStringList({"NChangeBounds", "NCalcPicture"}));
    EXPECT_EQ(e.OriginalPicture(), "picture.png");
    EXPECT_EQ(p.files(), QStringList({"element.lx", "picture.lx", "picture.png"}));

    e.TurnRight();
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{a, b}));
    // With equal sides the exchange gives the same bounds, so no NChangeBounds may follow.
    // SetBounds itself is logged, hence the reset after it.
    e.SetBounds(0, 0, 10, 10);
    p.reset();
    e.TurnRight();
    EXPECT_EQ(p.log, QStringList({"NCalcPicture"})); // a square keeps its bounds
}

TEST(PictureTurns, AMirroredJpegBecomesAPngOfTheSameName) {
    PlacedPicture p;
    SaveJpegFile(Solid(4, 2, 0x00808080), p.folder.file("photo.jpg"), 90);
    p.element->SetOriginalPicture(p.folder.file("photo.jpg"));
    p.element->MirrorVertical();
    EXPECT_EQ(p.element->OriginalPicture(), "photo.png");
    // The old photo.jpg must be gone from the element folder, not left beside the new file.
    EXPECT_EQ(p.files(), QStringList({"photo.png"}));

    // The grey JPEG has one colour and cannot show a mirroring, so a pair of different pixels
    // checks the direction.
    p.element->SetOriginalPicture(p.png("pair.png", Dib(2, 1, {a, b})));
    p.reset();
    p.element->MirrorHorizontal();
    EXPECT_EQ(Pixels(LoadOriginal(*p.element)), (std::vector<uint32_t>{b, a}));
    EXPECT_EQ(p.log, QStringList({"NCalcPicture"}));
}

TEST(PictureTurns, TheFormTurnsOnlyWhileItIsInUse) {
    PlacedPicture p;
    p.setPicture(Dib(2, 1, {a, b}));
    p.setForm(Dib(2, 1, {0x00000000, 0x00FFFFFF}));
    // The raw bytes are kept rather than the pixels, so even writing the same form again with
    // another encoding would be noticed.
    const QByteArray before = p.folder.read("Source/" + GetFileName(p.element->Folder()) + "/form.png");
    p.element->TurnLeft();
    EXPECT_EQ(p.folder.read("Source/" + GetFileName(p.element->Folder()) + "/form.png"), before);

    p.element->SetFormed(true);
    p.element->TurnLeft();
    EXPECT_EQ(p.element->Form().picture, "form.png");
    // The picture has turned twice by now but the form only once: its row 0 255 stands as a column
    // with 255 on top.
    EXPECT_EQ(Bytes(LoadForm(*p.element)), (std::vector<int>{255, 0}));
}

TEST(PictureTurns, ACommandThatCannotCompleteChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(PlacedPicture&)> damage;
    };
    // Cutting a PNG to 20 bytes leaves the signature and part of the header chunk, so the file is
    // still there but cannot be decoded.
    const std::vector<Case> cases = {
        {"picture file missing", [](PlacedPicture& p) { DeleteFileForced(p.element->GetOriginalPicturePath()); }},
        {"picture file damaged",
         [](PlacedPicture& p) { QFile(p.element->GetOriginalPicturePath()).resize(20); }},
        {"form in use and damaged", [](PlacedPicture& p) {
             // The form has to be in use here, because a turn leaves an unused form alone and
             // would not notice the damage.
             p.element->SetFormed(true);
             QFile(p.element->GetFormPicturePath()).resize(20);
         }},
    };
    const std::vector<std::pair<const char*, std::function<void(TPictureElement&)>>> commands = {
        {"turn left", [](TPictureElement& e) { e.TurnLeft(); }},
        {"turn right", [](TPictureElement& e) { e.TurnRight(); }},
        {"mirror", [](TPictureElement& e) { e.MirrorHorizontal(); }},
        {"flip", [](TPictureElement& e) { e.MirrorVertical(); }},
        {"crop", [](TPictureElement& e) { e.Crop(0, 0, 2, 1); }},
    };
    for (const Case& failure : cases)
        for (const auto& [name, command] : commands) {
            // A fresh element for each of the 15 pairs, so no damage or command carries over into
            // the next.
            PlacedPicture p;
            p.setPicture(Dib(4, 2, {a, b, c, d, d, c, b, a}));
            p.setForm(Dib(2, 2, {0, 0, 0, 0}));
            p.element->SetBounds(0, 0, 40, 20);
            failure.damage(p);
            // Saving after the damage clears the change mark that the setup may have set, so a
            // mark found at the end comes from the command. The snapshot has to follow the save,
            // which writes files too.
            p.save();
            const QStringList before = Snapshot(p);
            p.reset();
            command(*p.element);
            EXPECT_EQ(Snapshot(p), before) << failure.name << ", " << name;
            EXPECT_TRUE(p.log.isEmpty()) << failure.name << ", " << name;
            EXPECT_FALSE(p.element->IsChanged()) << failure.name << ", " << name;
        }
}

TEST(PictureTurns, ACropOutsideThePictureOrItsShapeChangesNothing) {
    PlacedPicture p;
    p.setPicture(Dib(4, 2, {a, b, c, d, d, c, b, a}));
    p.setForm(Dib(2, 2, {0, 0, 0, 0}));
    p.element->SetBounds(0, 0, 4, 2); // 1 mm a pixel
    p.element->SetShadow(true);       // the shadow lies right of and below the picture
    p.save();
    const QStringList before = Snapshot(p);
    // The picture covers only 0 to 4 mm across and 0 to 2 mm down, so a crop starting at 4.5
    // across, or at 2.5 down as in the next call, misses it.
    p.element->Crop(4.5, 0, 8, 6);     // in the shadow only
    p.element->Crop(0, 2.5, 4, 6);
    p.element->Crop(3, 1, 1, 2);       // right before left
    p.element->SetFormed(true);
    p.save();
    // Switching the form on changes the settings, so the last crop needs a snapshot of its own.
    const QStringList formed = Snapshot(p);
    // The 2 x 2 shape fitted into the 4 x 2 picture covers 1 to 3 mm across. This crop ends at 1
    // mm and touches the shape without overlapping it.
    p.element->Crop(0, 0, 1, 2);       // beside the fitted square shape
    EXPECT_EQ(Snapshot(p), formed);
    p.element->SetFormed(false);
    p.save();
    // This is the check for the first three crops; it works because switching the form on and off
    // again restores the settings.
    EXPECT_EQ(Snapshot(p), before);
}

TEST(PictureTurns, CroppingKeepsTheKeptPartWhereItWasAndTheLockTakesTheNewRatio) {
    PlacedPicture p;
    p.setPicture(Dib(4, 2, {a, b, c, d, d, c, b, a}));
    TPictureElement& e = *p.element;
    e.SetShadowChain(false);
    e.SetShadowBlur(6);
    e.SetBounds(10, 10, 40, 20); // 10 mm a pixel
    e.SetShadow(true);           // picture area 40 x 20 at (10, 10), the element at (8, 8)
    e.SetSaveAspect(true);
    EXPECT_DOUBLE_EQ(e.AspectLock().ratio, 2);
    p.reset();
    // Crop positions count from the element's corner, shadow included. The picture area begins at
    // (2, 2), so 2 to 22 across is 20 mm, or two of the four columns, and 2 to 22 down is its full
    // height.
    e.Crop(2, 2, 22, 22); // the left half of the picture
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{a, b, d, c}));
    // The kept 20 x 20 area stays at (10, 10) and the shadow adds 12 mm each way, giving 32 x 32
    // at the old corner (8, 8).
    EXPECT_EQ((std::vector{e.Left(), e.Top(), e.Width(), e.Height()}), (std::vector{8.0, 8.0, 32.0, 32.0}));
    EXPECT_TRUE(e.AspectLock().on);
    EXPECT_DOUBLE_EQ(e.AspectLock().ratio, 1);
    EXPECT_EQ(p.log, QStringList({"NChangeBounds", "NCalcPicture"}));
}

TEST(PictureTurns, CroppingATextureMakesTheSelectedFillTheTile) {
    PlacedPicture p;
    p.setPicture(Dib(2, 1, {a, b}));
    TPictureElement& e = *p.element;
    e.SetBounds(0, 0, 10, 10);
    e.SetTexture(true);
    e.SetFineTile(true);
    e.SetTileWidth(2); // 1 mm a pixel; the fill runs a b b a a b b a ...
    e.SetTileHeight(1);
    e.SetTileSaveAspect(true);
    // Takes the fill from 1 to 4 mm, which is its second, third and fourth pixel.
    e.Crop(1, 0, 4, 1);
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{b, b, a})); // across the mirror seam
    EXPECT_EQ((std::vector{e.Tiling().width, e.Tiling().height, e.Tiling().aspect}), (std::vector{3.0, 1.0, 3.0}));
    // Only the tile changes; the element stays as large as it was, unlike a crop of an untextured
    // picture.
    EXPECT_EQ((std::vector{e.Left(), e.Top(), e.Width(), e.Height()}), (std::vector{0.0, 0.0, 10.0, 10.0}));
}

TEST(PictureTurns, CroppingCutsTheShapeWhereItLiesOverThePicture) {
    PlacedPicture p;
    p.setPicture(Dib(4, 2, {a, b, c, d, d, c, b, a}));
    p.setForm(Dib(2, 2, {0x001E1E1E, 0x003C3C3C, 0x005A5A5A, 0x00787878})); // greys 30, 60, 90, 120
    TPictureElement& e = *p.element;
    e.SetBounds(0, 0, 4, 2);
    e.SetFormed(true); // the square shape fitted over columns 1 and 2
    e.Crop(1, 0, 2, 2);
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{b, c}));
    // Picture column 1 lies under the shape's left column, so the greys 30 and 90 stay and 60 and
    // 120 go.
    EXPECT_EQ(Bytes(LoadForm(e)), (std::vector<int>{30, 90}));
    EXPECT_EQ((std::vector{e.Left(), e.Top(), e.Width(), e.Height()}), (std::vector{1.0, 0.0, 1.0, 2.0}));

    e.SetFormStretched(true); // now the shape covers the whole picture
    // The positions count from the element's new corner at (1, 0). Picture and shape are both one
    // pixel wide and two high now, and the lower pixel of each is kept.
    e.Crop(0, 1, 1, 2);
    EXPECT_EQ(Pixels(LoadOriginal(e)), (std::vector<uint32_t>{c}));
    EXPECT_EQ(Bytes(LoadForm(e)), (std::vector<int>{90}));
}
