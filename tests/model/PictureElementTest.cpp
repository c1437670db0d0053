/*
 * Checks that a picture element keeps its settings through its key file, copies picture files into
 * its own folder, and reacts correctly to each setter. Tests that need a folder on disk or the
 * list of notifications use PlacedPicture, while tests of plain values use a bare TPictureElement.
 * Saving clears the element's changed flag, so a test that asks whether something changed saves
 * first and then performs the step in question. Sizes are in millimetres, and natural picture
 * sizes are worked out at 96 PPI.
 */
#include "PictureTestSupport.h"
#include "model/ElementClasses.h"
#include "model/pictures/PictureElement.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// The exact lines and their order as a new element saves them. True is written as -1 and false as
// 0. There is no original-picture or form-picture line, because those appear only once a file name
// is set. Some of these values differ from what reading assumes for a missing key: the colour here
// is white and the tile 20 mm, but a file without those keys gives 0 and 10 mm.
const QStringList kDefaultFile = {
    "save_aspect=0",    "aspect=1",          "color-mode=0",      "color=16777215",     "hue=0",
    "brightness=0",     "lightness=0",       "texture=0",         "fine-tile=0",        "tile-widthmm=20",
    "tile-heightmm=20", "tile-save-ar=0",    "tile-ar=1",         "hide-color=0",       "color-to-hide=16777215",
    "color-fusiness=0", "bump=0",            "bump-heightmm=2",   "bump-blurmm=2",      "bump-chain=-1",
    "shadow=0",         "shadow-color=0",    "shadow-lenmm=4",    "shadow-blurmm=0.8",  "shadow-chain=-1",
    "formed=0",         "form-stretched=0",
};

// Collects the settings in memory, so two elements can be compared in one go without naming each
// setting.
QStringList Keys(const TPictureElement& element) {
    TStringList list;
    element.WriteKeys(list);
    return list.Lines();
}

void ExpectBounds(const TElement& e, double left, double top, double width, double height) {
    EXPECT_DOUBLE_EQ(e.Left(), left);
    EXPECT_DOUBLE_EQ(e.Top(), top);
    EXPECT_DOUBLE_EQ(e.Width(), width);
    EXPECT_DOUBLE_EQ(e.Height(), height);
}

} // namespace

// ---- picture.lx ----------------------------------------------------------------

TEST(PictureElementFile, ANewElementWritesItsDefaultsInKeyOrderWithoutFileNames) {
    PlacedPicture p;
    p.save();
    TStringList file;
    file.LoadFromFile(p.element->Folder() + "/picture.lx");
    EXPECT_EQ(file.Lines(), kDefaultFile);
    EXPECT_EQ(p.element->GetFolderExtension(), ".picture");
    // Without a picture the path must be empty, not the bare folder path.
    EXPECT_TRUE(p.element->GetOriginalPicturePath().isEmpty());
}

// Every setter gets a value other than its default, so a setting lost on the way shows up as a
// difference between the two key lists.
TEST(PictureElementFile, EverySettingSurvivesWritingAndReading) {
    PlacedPicture p;
    p.setPicture(Solid(4, 2, 0xFF0000));
    p.setForm(Solid(2, 2, 0));
    TPictureElement& e = *p.element;
    e.SetSaveAspect(true);
    e.SetColorMode(2);
    e.SetColor(RGBColor(10, 20, 30));
    e.SetBrightness(-40);
    e.SetLightness(25);
    // This also shifts the hue of the colour set above, so the stored colour is no longer 10, 20,
    // 30. The test holds because it compares with the element's own keys, not with the numbers
    // passed in.
    e.SetHue(35);
    e.SetTexture(true);
    e.SetFineTile(true);
    e.SetTileWidth(12.5);
    e.SetTileHeight(7.25);
    // The lock comes after both sizes: with it on, setting the width would recompute the height
    // from the stored ratio and 7.25 would not be independent of 12.5.
    e.SetTileSaveAspect(true);
    e.SetHideColor(true);
    e.SetColorToHide(RGBColor(1, 2, 3));
    e.SetColorFuzziness(17);
    e.SetBump(true);
    // The chain has to be off first. With it on, the blur of 3.25 would pull the height from -1.5
    // to -3.25. The shadow's chain is switched off below for the same reason.
    e.SetBumpChain(false);
    e.SetBumpHeight(-1.5);
    e.SetBumpBlur(3.25);
    e.SetShadowChain(false);
    e.SetShadow(true);
    e.SetShadowLength(2.5);
    e.SetShadowBlur(1.2);
    e.SetShadowColor(RGBColor(200, 100, 0));
    e.SetFormed(true);
    e.SetFormStretched(true);
    p.save();

    auto loaded = LoadElement(e.Folder(), false);
    auto* copy = dynamic_cast<TPictureElement*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Keys(*copy), Keys(e));
    EXPECT_EQ(Keys(e).first(), "original-picture=picture.png");
    EXPECT_EQ(Keys(e).last(), "form-picture=form.png");
    // The file stores only the plain name; the full path is put together from the folder of the
    // loaded element.
    EXPECT_EQ(copy->GetFormPicturePath(), e.Folder() + "/form.png");
}

// Two sets of defaults exist side by side. LoadData does not leave a missing key's field alone:
// the element starts with 20 mm tiles and ends with 10. Making both defaults equal would change
// the tile size of stored files that lack these keys.
TEST(PictureElementFile, ANewElementTilesBy20MmAFileWithoutTileKeysBy10) {
    TPictureElement fresh;
    EXPECT_EQ(fresh.Tiling().width, 20);
    EXPECT_EQ(fresh.Tiling().height, 20);
    PlacedPicture p;
    TStringList file;
    file.Add("texture=-1");
    file.SaveToFile(p.element->Folder() + "/" + kPictureFileName);
    p.element->LoadData();
    EXPECT_EQ(p.element->Tiling().width, 10);
    EXPECT_EQ(p.element->Tiling().height, 10);
    EXPECT_TRUE(p.element->Texture());
}

TEST(PictureElementFile, MissingKeysTakeTheReadDefaults) {
    PlacedPicture p;
    p.element->LoadData(); // no picture.lx at all
    const TPictureElement& e = *p.element;
    EXPECT_EQ(e.ColorPass().color, 0);
    EXPECT_EQ(e.ColorRemoval().color, 0xFFFFFF);
    EXPECT_EQ(e.Tiling().width, 10);
    EXPECT_EQ(e.Tiling().height, 10);
    // Ten pixels at 96 PPI, about 2.65 mm, and below two pixels, about 0.53 mm. A new element has
    // 4 and 0.8 mm instead.
    EXPECT_DOUBLE_EQ(e.DropShadow().length, 10 * 25.4 / 96);
    EXPECT_DOUBLE_EQ(e.DropShadow().blur, 2 * 25.4 / 96);
    EXPECT_TRUE(e.Relief().chain);
    EXPECT_TRUE(e.DropShadow().chain);
    // A missing file is no error, and loading sends no notifications.
    EXPECT_TRUE(p.log.isEmpty());
}

TEST(PictureElementFile, DamagedValuesAreClampedToWhatTheSettersAllow) {
    struct Case {
        const char* line;
        std::function<double(const TPictureElement&)> read;
        double expected;
    };
    // Lengths end at the nearest limit, and the relief height may be negative down to minus its
    // maximum. A ratio of zero or less has no nearest sensible value and becomes 1, which keeps
    // later divisions by it valid.
    const std::vector<Case> cases = {
        {"bump-heightmm=1e9", [](const TPictureElement& e) { return e.Relief().height; }, kMaxBumpHeightMm},
        {"bump-heightmm=-1e9", [](const TPictureElement& e) { return e.Relief().height; }, -kMaxBumpHeightMm},
        {"bump-blurmm=-3", [](const TPictureElement& e) { return e.Relief().blur; }, 0},
        {"shadow-lenmm=0", [](const TPictureElement& e) { return e.DropShadow().length; }, kMinShadowMm},
        {"shadow-blurmm=1e300", [](const TPictureElement& e) { return e.DropShadow().blur; }, kMaxShadowMm},
        {"tile-widthmm=-5", [](const TPictureElement& e) { return e.Tiling().width; }, kMinTileMm},
        {"tile-heightmm=1e6", [](const TPictureElement& e) { return e.Tiling().height; }, kMaxTileMm},
        {"aspect=0", [](const TPictureElement& e) { return e.AspectLock().ratio; }, 1},
        {"tile-ar=-2", [](const TPictureElement& e) { return e.Tiling().aspect; }, 1},
        {"brightness=500", [](const TPictureElement& e) { return e.ColorPass().brightness; }, 100},
        {"hue=540", [](const TPictureElement& e) { return e.ColorPass().hue; }, 180},
        {"color-fusiness=-7", [](const TPictureElement& e) { return e.ColorRemoval().fuzziness; }, 0},
    };
    // Each line is read into a fresh element, so one damaged value cannot influence the next case.
    for (const Case& c : cases) {
        TPictureElement e;
        e.ReadKeys(TStringList({c.line}));
        EXPECT_EQ(c.read(e), c.expected) << c.line;
    }
}

// A stored name is joined to the element's folder, so one with path parts could lead outside it.
// Such a name is dropped entirely and not shortened to its last part.
TEST(PictureElementFile, FileNamesThatAreNotPlainNamesAreRefused) {
    TPictureElement e;
    e.ReadKeys(TStringList({"original-picture=../../secret.png", "form-picture=a/b.png"}));
    EXPECT_TRUE(e.OriginalPicture().isEmpty());
    EXPECT_TRUE(e.Form().picture.isEmpty());
}

// ---- Copying picture files in --------------------------------------------------

TEST(PictureElementFiles, TheFirstPictureIsCopiedInAndGivesTheTileItsNaturalSize) {
    // 300 pixels at 96 PPI are 300 * 25.4 / 96 = 79.375 mm, and 150 pixels are half of that, hence
    // the ratio 2. The source must still exist afterwards, and the picture and tile changes
    // together give just one notification.
    PlacedPicture p;
    const QString source = p.png("photo.png", Solid(300, 150, 0x808080));
    p.element->SetOriginalPicture(source);
    EXPECT_EQ(p.element->OriginalPicture(), "photo.png");
    EXPECT_EQ(p.files(), QStringList({"photo.png"}));
    EXPECT_TRUE(IsExistingFile(source));
    EXPECT_DOUBLE_EQ(p.element->Tiling().width, 79.375);
    EXPECT_DOUBLE_EQ(p.element->Tiling().height, 39.6875);
    EXPECT_DOUBLE_EQ(p.element->Tiling().aspect, 2);
    EXPECT_EQ(p.log, QStringList({"NCalcPicture"}));
}

TEST(PictureElementFiles, TheSamePathInAnotherCaseOrAPathWithoutFileChangesNothing) {
    PlacedPicture p;
    p.setPicture(Solid(2, 2, 0), "photo.png");
    p.save();
    const QString other = p.element->Folder() + "/PHOTO.PNG";
    // The copy makes the upper-case path exist on a case-sensitive file system. Without it the
    // call could be ignored merely because the file is missing, and the comparison of names would
    // go untested.
    QFile::copy(p.element->GetOriginalPicturePath(), other);
    p.element->SetOriginalPicture(other);
    p.element->SetOriginalPicture(p.folder.file("nothing-here.png"));
    EXPECT_EQ(p.element->OriginalPicture(), "photo.png");
    EXPECT_TRUE(p.log.isEmpty());
    EXPECT_FALSE(p.element->IsChanged());
}

// The second picture's natural size would be about 2.65 mm, so a tile still 79.375 mm wide shows
// that only the first picture sets it. The old copy must also leave the folder.
TEST(PictureElementFiles, ANewPictureReplacesTheOldCopyAndKeepsTheTile) {
    PlacedPicture p;
    p.setPicture(Solid(300, 150, 0), "first.png");
    p.element->SetOriginalPicture(p.png("second.png", Solid(10, 10, 0)));
    EXPECT_EQ(p.files(), QStringList({"second.png"}));
    EXPECT_DOUBLE_EQ(p.element->Tiling().width, 79.375);
}

// Form and picture share one folder, so copying under the same name would overwrite the form's
// file. The element has to remember the new name, not the source's.
TEST(PictureElementFiles, ANameTakenInTheFolderGetsACounter) {
    PlacedPicture p;
    p.setForm(Solid(2, 2, 0), "star.png");
    p.element->SetOriginalPicture(p.png("star.png", Solid(2, 2, 0)));
    EXPECT_EQ(p.element->OriginalPicture(), "star 01.png");
    EXPECT_EQ(p.element->Form().picture, "star.png");
    // The form's notification waits for the form to be in use.
    EXPECT_EQ(p.log, QStringList({"NCalcPicture"}));
}

TEST(PictureElementFiles, AFailedCopyRaisesAndLeavesTheElementAsItWas) {
    PlacedPicture p;
    p.setPicture(Solid(300, 150, 0), "photo.png");
    p.save();
    // A named pipe exists as a path but is no regular file, so the setter gets as far as copying
    // and fails there. The result of mkfifo is asserted because a path without a file is quietly
    // ignored and would raise nothing.
    const QString pipe = p.folder.file("pipe.png");
    ASSERT_EQ(mkfifo(pipe.toUtf8().constData(), 0600), 0);
    EXPECT_THROW(p.element->SetOriginalPicture(pipe), EStreamError);
    EXPECT_THROW(p.element->SetFormPicture(pipe), EStreamError);
    EXPECT_EQ(p.element->OriginalPicture(), "photo.png");
    EXPECT_TRUE(p.element->Form().picture.isEmpty());
    // Only the two saved files and the earlier picture remain: a failed copy leaves no partial
    // file behind.
    EXPECT_EQ(p.files(), QStringList({"element.lx", "photo.png", "picture.lx"}));
    EXPECT_FALSE(p.element->IsChanged());
    EXPECT_TRUE(p.log.isEmpty());
}

// ---- Setters -------------------------------------------------------------------

TEST(PictureElementSetters, EachNotifiesUnderItsOwnCondition) {
    struct Case {
        const char* name;
        std::function<void(TPictureElement&)> before;
        std::function<void(TPictureElement&)> action;
        QStringList log;
    };
    const auto none = [](TPictureElement&) {};
    const QStringList calc = {"NCalcPicture"};
    // An empty log means the setting has no visible effect in that state, such as a shadow colour
    // with the shadow off. Fine tile and bump chain notify even while texture and bump are off.
    // Switching the shadow on changes the element's size as well, so the bounds notification comes
    // first.
    const std::vector<Case> cases = {
        {"save aspect", none, [](auto& e) { e.SetSaveAspect(true); }, {}},
        {"tile lock", none, [](auto& e) { e.SetTileSaveAspect(true); }, {}},
        {"tile width, texture off", none, [](auto& e) { e.SetTileWidth(5); }, {}},
        {"tile width, texture on", [](auto& e) { e.SetTexture(true); }, [](auto& e) { e.SetTileWidth(5); }, calc},
        {"tile height, texture on", [](auto& e) { e.SetTexture(true); }, [](auto& e) { e.SetTileHeight(5); }, calc},
        {"shadow colour, shadow off", none, [](auto& e) { e.SetShadowColor(clRed); }, {}},
        {"shadow colour, shadow on", [](auto& e) { e.SetShadow(true); }, [](auto& e) { e.SetShadowColor(clRed); }, calc},
        {"shadow length, shadow off", none, [](auto& e) { e.SetShadowLength(6); }, {}},
        {"shadow blur, shadow off", none, [](auto& e) { e.SetShadowBlur(6); }, {}},
        {"shadow chain on, shadow off", [](auto& e) { e.SetShadowChain(false); },
         [](auto& e) { e.SetShadowChain(true); }, {}},
        {"form stretched, not formed", none, [](auto& e) { e.SetFormStretched(true); }, {}},
        {"form stretched, formed", [](auto& e) { e.SetFormed(true); }, [](auto& e) { e.SetFormStretched(true); }, calc},
        {"formed", none, [](auto& e) { e.SetFormed(true); }, calc},
        {"colour mode", none, [](auto& e) { e.SetColorMode(1); }, calc},
        {"brightness", none, [](auto& e) { e.SetBrightness(10); }, calc},
        {"lightness", none, [](auto& e) { e.SetLightness(10); }, calc},
        {"hide colour", none, [](auto& e) { e.SetHideColor(true); }, calc},
        {"fuzziness", none, [](auto& e) { e.SetColorFuzziness(3); }, calc},
        {"bump", none, [](auto& e) { e.SetBump(true); }, calc},
        {"bump chain off", none, [](auto& e) { e.SetBumpChain(false); }, calc},
        {"fine tile", none, [](auto& e) { e.SetFineTile(true); }, calc},
        {"shadow", none, [](auto& e) { e.SetShadow(true); }, {"NChangeBounds", "NCalcPicture"}},
    };
    for (const Case& c : cases) {
        PlacedPicture p;
        c.before(*p.element);
        // The preparation has already changed and possibly notified. Saving clears the changed
        // flag and the reset empties the log, so both checks below see the action alone.
        p.save();
        p.reset();
        c.action(*p.element);
        EXPECT_EQ(p.log, c.log) << c.name;
        // Silent changes count too: without the flag, a setting changed while its effect is off
        // would not be known as unsaved.
        EXPECT_TRUE(p.element->IsChanged()) << c.name;
    }
}

TEST(PictureElementSetters, AnUnchangedValueDoesNothing) {
    PlacedPicture p;
    p.save();
    TPictureElement& e = *p.element;
    e.SetColor(clWhite);
    e.SetBrightness(0);
    e.SetHue(0);
    e.SetShadowLength(4);
    // The sum may miss 4 in its last binary digits; such a rounding difference must not count as a
    // change.
    e.SetShadowLength(4.0 - 1e-12 + 1e-12);
    e.SetBumpChain(true);
    e.SetTileWidth(20);
    e.SetFormed(false);
    e.SetWidth(10);
    EXPECT_TRUE(p.log.isEmpty());
    EXPECT_FALSE(e.IsChanged());
}

// The margin is the blur plus the larger of length and blur. With 4 and 0.8 it is 4.8 mm, all
// added at the right and bottom. Switching the shadow off must take back exactly what was added,
// or repeated toggling would make the element creep.
TEST(PictureElementSetters, TheShadowGrowsTheElementAndKeepsThePictureInPlace) {
    PlacedPicture p;
    TPictureElement& e = *p.element;
    e.SetBounds(10, 10, 40, 20);
    e.SetShadow(true); // length 4, blur 0.8
    ExpectBounds(e, 10, 10, 44.8, 24.8);
    EXPECT_DOUBLE_EQ(e.DropShadow().Margin(), 4.8);
    e.SetShadow(false);
    ExpectBounds(e, 10, 10, 40, 20);

    // Without the chain the blur can exceed the length, which stays 4. The blur then reaches 6 - 4
    // = 2 mm beyond the picture's left and top, so the corner moves from 10 to 8, and the margin
    // is 6 + 6 = 12 mm.
    e.SetShadowChain(false);
    e.SetShadowBlur(6);
    e.SetShadow(true);
    ExpectBounds(e, 8, 8, 52, 32); // 2 mm left and up, 12 mm larger
    double w = 0, h = 0;
    e.GetMinimumSize(w, h);
    // The 12 mm margin plus the least picture area of 0.1 mm.
    EXPECT_DOUBLE_EQ(w, 12.1);
    EXPECT_DOUBLE_EQ(h, 12.1);

    // Shortening the blur below the length moves the picture area's corner back.
    e.SetShadowBlur(1);
    ExpectBounds(e, 10, 10, 45, 25);
    e.SetShadowChain(true); // blur := length
    ExpectBounds(e, 10, 10, 48, 28);
    // The length is raised to the minimum of 0.1 and the chain takes the blur along, so the margin
    // becomes 0.1 + 0.1 = 0.2 mm.
    e.SetShadowLength(0.05);
    EXPECT_EQ(e.DropShadow().length, 0.1);
    EXPECT_EQ(e.DropShadow().blur, 0.1);
    ExpectBounds(e, 10, 10, 40.2, 20.2);
}

// The relief's blur follows the size of the height without its sign, and a height that follows the
// blur keeps its direction: -2 gives blur 2, and blur 3 then gives -3. After a negative height,
// passing through 0 still leads to a negative one.
TEST(PictureElementSetters, ChainsAndLocksFollowTheirPartner) {
    TPictureElement e;
    e.SetBumpHeight(-2);
    EXPECT_EQ(e.Relief().blur, 2);
    e.SetBumpBlur(3);
    EXPECT_EQ(e.Relief().height, -3);
    e.SetBumpHeight(0);
    e.SetBumpBlur(3.5);
    EXPECT_EQ(e.Relief().height, -3.5);
    e.SetBumpHeight(1);
    e.SetBumpBlur(4);
    EXPECT_EQ(e.Relief().height, 4);

    e.SetTileSaveAspect(true); // 20 x 20
    EXPECT_EQ(e.Tiling().aspect, 1);
    e.SetTileSaveAspect(false);
    e.SetTileWidth(1000); // beyond the largest tile
    EXPECT_EQ(e.Tiling().width, kMaxTileMm);
    // A ratio of 1000 would make the height 20 / 1000 = 0.02 mm, which is raised to 0.1. The limit
    // therefore holds for the derived side too, even though the ratio is then no longer met.
    TPictureElement narrow;
    narrow.ReadKeys(TStringList({"tile-ar=1000", "tile-save-ar=-1"}));
    narrow.SetTileWidth(20);
    EXPECT_EQ(narrow.Tiling().height, 0.1);
}

TEST(PictureElementSetters, TheHueWrapsAndShiftsTheColorsHues) {
    PlacedPicture p;
    TPictureElement& e = *p.element;
    e.SetColor(clRed);
    p.reset();
    e.SetHue(200);
    // Hues are kept within half a turn either way: 200 - 360 = -160. Red has hue 0, so the shift
    // takes it to hue 200. Black and white have no hue to shift.
    EXPECT_EQ(e.ColorPass().hue, -160);
    EXPECT_EQ(e.ColorPass().color, RGBColor(0, 170, 255)); // hue 200
    EXPECT_EQ(e.DropShadow().color, clBlack);              // greys keep their hue
    EXPECT_EQ(e.ColorRemoval().color, clWhite);
    EXPECT_EQ(p.log, QStringList({"NCalcPicture", "NCalcPicture"}));
}

// The ratio comes from the picture area without the shadow margin: 40 / 20 = 2, not 44.8 / 24.8. A
// width of 24.8 leaves 20 mm of picture, so the height becomes 10 + 4.8 = 14.8.
TEST(PictureElementSetters, TheAspectLockKeepsTheRatioOfThePictureArea) {
    TPictureElement e;
    e.SetBounds(0, 0, 40, 20);
    e.SetShadow(true); // 44.8 x 24.8 with a 4.8 mm margin
    e.SetSaveAspect(true);
    EXPECT_DOUBLE_EQ(e.AspectLock().ratio, 2);
    e.SetWidth(24.8);
    ExpectBounds(e, 0, 0, 24.8, 14.8);
    e.SetHeight(4.85); // the picture area never drops below 0.1 mm
    EXPECT_DOUBLE_EQ(e.Width(), 4.8 + 0.1);
    e.SetSaveAspect(false);
    e.SetWidth(30);
    ExpectBounds(e, 0, 0, 30, 4.85);
}

TEST(PictureElementSetters, ResetToPictureSizeGivesTheNaturalSizePlusTheMargin) {
    PlacedPicture p;
    p.setPicture(Solid(300, 150, 0));
    TPictureElement& e = *p.element;
    e.SetShadow(true);
    e.SetSaveAspect(true);
    e.ResetToPictureSize();
    ExpectBounds(e, 0, 0, 79.375 + 4.8, 39.6875 + 4.8);
    EXPECT_DOUBLE_EQ(e.AspectLock().ratio, 2);
    // The lock is switched on while the tile is 5 by 39.6875 mm, so it holds a wrong ratio. The
    // reset has to set both sizes and renew the ratio; following the lock would distort the tile.
    e.SetTileWidth(5);
    e.SetTileSaveAspect(true);
    e.ResetTileToPictureSize();
    EXPECT_DOUBLE_EQ(e.Tiling().width, 79.375);
    EXPECT_DOUBLE_EQ(e.Tiling().height, 39.6875);
    EXPECT_DOUBLE_EQ(e.Tiling().aspect, 2);
}

TEST(PictureElementClass, TheFactoryMakesPictureElements) {
    RegisterElementClasses();
    RegisterElementClasses(); // a second call does no harm
    // The lower-case name checks that the class is found whatever the case of its letters.
    auto element = CreateElementByClassName("tpictureelement");
    EXPECT_NE(dynamic_cast<TPictureElement*>(element.get()), nullptr);
}
