// The picture editor and its tool films over a card with one picture: every
// control changes the element, records one undo state under its caption and
// shows the undone value again; the gallery and the colour films act on the
// picture current when they call back; the crop tool's rubber band leaves
// with its film whichever window is current.

#include "PictureEditorFixture.h"

#include "workbench/gallery/GalleryWiring.h"
#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/SelectColor.h"
#include "workbench/steps/pictureeditor/WorkWithColors.h"
#include "workbench/steps/pictureeditor/ShadowAndRelief.h"
#include "workbench/steps/pictureeditor/Forms.h"
#include "workbench/steps/pictureeditor/TurnsAndReflections.h"
#include "workbench/steps/pictureeditor/Crop.h"
#include "workbench/steps/pictureeditor/TileFill.h"
#include "workbench/steps/pictureeditor/ArtTools.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Controller.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/SelectionController.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with the editor film showing a picture of 40 x 20 mm as the card's current
// view. A test drives a film's controls, either directly or after openTool has gone through the
// art-tools menu, then reads the element, the undo count and caption, and the controls again after
// an undo. The measure unit and the gallery hooks are shared by the whole program, so they are set
// up around a test. The gallery double stores the request, which lets a test call its callbacks
// later, even after the film has closed.
class PictureEditor : public PictureEditorInWorkbench {
protected:
    // The unit is set before the base set-up because the editor film is already there when that
    // returns, and its edits show their sizes in the current unit.
    void SetUp() override {
        SetMeasureUnit(QStringLiteral("mm"));
        PictureEditorInWorkbench::SetUp();
    }
    // The inch test leaves the program in inches, so millimetres are put back for whatever test
    // runs next.
    void TearDown() override {
        SetMeasureUnit(QStringLiteral("mm"));
        PictureEditorInWorkbench::TearDown();
    }
    TStep3PictureEditorPanel* editor() const { return film<TStep3PictureEditorPanel>(); }
    // Opens the tool film of the art-tools menu's button.
    template <class K>
    K* openTool(int button) {
        // The buttons are numbered from 0: colours, shadow and relief, shape, turns and mirrors,
        // crop, mosaic. The number passed in must match the film type K.
        editor()->EditPictureClick();
        auto* menu = film<TStep3ArtToolsPanel>();
        EXPECT_NE(menu, nullptr);
        menu->ToolButton(button)->Click();
        return film<K>();
    }
    // Types a value the way a user would finish it: the text is set, then the edit's exit handler
    // is called by hand with the edit as its sender, so no real keyboard focus is needed.
    static void commit(TElEdit* edit, const QString& text) {
        edit->SetText(text);
        edit->OnExit(edit);
    }
    // The gallery as a double that keeps the last request and the films it
    // was told closed.
    void fakeGallery() {
        // A button that needs the gallery looks at this hook when its film is updated, so a film
        // that is already open needs UpdateFilm() after this call.
        ModelHooks().gallery.open = [this](const TGalleryRequest& r) { request = r; };
        ModelHooks().gallery.filmClosed = [this](QWidget* closed) { closedFilms.push_back(closed); };
    }
    // Writes a 60 x 40 gradient into the test's storage folder and returns the full path, in the
    // form openItem expects.
    QString writePhoto(const QString& name) {
        const QString path = storage.file(name);
        WriteGradient(path, 60, 40);
        return path;
    }
    // Holds the latest request with its acceptItem and openItem callbacks; a new request replaces
    // it.
    TGalleryRequest request;
    std::vector<QWidget*> closedFilms;
};

// ---------------------------------------------------------------------------
// Picture editor

TEST_F(PictureEditor, TheEditorFilmFollowsTheCurrentPicture) {
    EXPECT_EQ(EditorFilms().count(QStringLiteral("TPictureElement")), 1u);
    // Millimetres are shown with one decimal; the inch test below expects two.
    EXPECT_EQ(editor()->WidthEdit()->Text(), QStringLiteral("40.0"));
    EXPECT_EQ(editor()->HeightEdit()->Text(), QStringLiteral("20.0"));
    // With no current view the editor film gives way to the step's first film.
    SetCurrentView(nullptr);
    EXPECT_NE(film<TFirstFilmDouble>(), nullptr);
}

TEST_F(PictureEditor, SizesTypedInInchesWithTheLockOn) {
    // The unit changes while the film is open, so the texts checked below also show that the film
    // formats in the unit current at that moment.
    SetMeasureUnit(QStringLiteral("in"));
    toggle(editor()->ChainButtonControl());
    EXPECT_TRUE(element()->AspectLock().on);
    EXPECT_EQ(undoCaption(), QStringLiteral("Constrain proportions On"));
    const int before = undoCount();
    commit(editor()->WidthEdit(), QStringLiteral("2"));
    // 2 in x 25.4 = 50.8 mm. The lock keeps the 40:20 proportion, so the height becomes 25.4 mm,
    // shown as 1.00, and both sides go into one undo state.
    EXPECT_DOUBLE_EQ(element()->Width(), 50.8);
    EXPECT_NEAR(element()->Height(), 25.4, 1e-9);
    EXPECT_EQ(editor()->WidthEdit()->Text(), QStringLiteral("2.00"));
    EXPECT_EQ(editor()->HeightEdit()->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change image size"));
    // The same length again records nothing.
    commit(editor()->WidthEdit(), QStringLiteral("2.00"));
    EXPECT_EQ(undoCount(), before + 1);
    // A text that is not a number still changes the size: the width becomes 25.4 mm, one inch.
    // That change is undoable, which is why the undo brings 2.00 back.
    commit(editor()->WidthEdit(), QStringLiteral("two"));
    EXPECT_DOUBLE_EQ(element()->Width(), 25.4);
    undo();
    EXPECT_EQ(editor()->WidthEdit()->Text(), QStringLiteral("2.00"));
}

TEST_F(PictureEditor, ASizeBelowTheMinimumBecomesTheMinimum) {
    // The picture is changed directly here, past the film and the undo list, so the film has to be
    // told with UpdateFilm() before its edits are used.
    picture->SetShadow(true);
    double minWidth = 0, minHeight = 0;
    // The minimum is asked for after the shadow is switched on, so that it belongs to the picture
    // in the state being tested.
    picture->GetMinimumSize(minWidth, minHeight);
    editor()->UpdateFilm();
    commit(editor()->WidthEdit(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(element()->Width(), minWidth);
    commit(editor()->HeightEdit(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(element()->Height(), minHeight);
}

TEST_F(PictureEditor, RestoreSizeAndTheLockRecordTheirCaptions) {
    // The bounds are left, top, width and height, so the picture becomes a 70 x 70 square.
    // Restoring must bring back the 2:1 proportion; the exact size is left open.
    picture->SetBounds(10, 10, 70, 70);
    editor()->UpdateFilm();
    editor()->RestoreButton()->Click();
    EXPECT_EQ(undoCaption(), QStringLiteral("Restore size to original"));
    EXPECT_NEAR(element()->Width() / element()->Height(), 2.0, 1e-6);
    // The lock goes on and then off, giving two states. The caption read is that of the second,
    // and one undo therefore leaves the lock on.
    toggle(editor()->ChainButtonControl());
    toggle(editor()->ChainButtonControl());
    EXPECT_EQ(undoCaption(), QStringLiteral("Constrain proportions Off"));
    EXPECT_FALSE(element()->AspectLock().on);
    undo();
    EXPECT_TRUE(editor()->ChainButtonControl()->Down());
}

TEST_F(PictureEditor, ReplacingThePictureGoesThroughTheGallery) {
    // Without a gallery hook there is nothing to open, so the button is disabled until the hook is
    // set and the film updated.
    EXPECT_FALSE(editor()->ChangePictureButton()->isEnabled());
    fakeGallery();
    editor()->UpdateFilm();
    ASSERT_TRUE(editor()->ChangePictureButton()->isEnabled());
    editor()->ChangePictureButton()->Click();
    // The request names its film, and the same pointer comes back through filmClosed when the film
    // goes away.
    EXPECT_EQ(request.film, editor());
    EXPECT_TRUE(request.startFolder.isEmpty());
    for (const char* accepted : {"a.gif", "a.bmp", "a.jpg", "a.png", "a.fdib", "a.tga"})
        EXPECT_TRUE(request.acceptItem(QString::fromLatin1(accepted))) << accepted;
    EXPECT_FALSE(request.acceptItem(QStringLiteral("a.card")));
    const int before = undoCount();
    EXPECT_TRUE(request.openItem(writePhoto(QStringLiteral("harbour.jpg"))));
    // The element keeps the bare file name, not the full path that was handed to openItem.
    EXPECT_EQ(element()->OriginalPicture(), QStringLiteral("harbour.jpg"));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Replace image"));
    // The pointer is taken before the view is cleared, because editor() can no longer find the
    // film afterwards. It is compared as an address and not used otherwise.
    TStep3PictureEditorPanel* closing = editor();
    SetCurrentView(nullptr);
    EXPECT_EQ(closedFilms, std::vector<QWidget*>{closing});
    // The gallery calls back after the picture is no longer current: nothing.
    EXPECT_FALSE(request.openItem(writePhoto(QStringLiteral("late.jpg"))));
    EXPECT_EQ(undoCount(), before + 1);
}

// ---------------------------------------------------------------------------
// Art-tools menu

TEST_F(PictureEditor, EachToolButtonOpensItsFilm) {
    // The entries stand in the order of the menu's buttons, and the loop below indexes them up to
    // kToolCount, so a new tool button needs an entry here at the same position.
    const std::vector<std::function<bool()>> opened = {
        [] { return film<TStep3WorkWithColorsPanel>() != nullptr; },
        [] { return film<TStep3ShadowAndReliefPanel>() != nullptr; },
        [] { return film<TStep3FormsPanel>() != nullptr; },
        [] { return film<TStep3TurnsAndReflectionsPanel>() != nullptr; },
        [] { return film<TStep3CropPanel>() != nullptr; },
        [] { return film<TStep3TileFillPanel>() != nullptr; },
    };
    editor()->EditPictureClick();
    for (int i = 0; i < TStep3ArtToolsPanel::kToolCount; ++i) {
        ASSERT_NE(film<TStep3ArtToolsPanel>(), nullptr);
        film<TStep3ArtToolsPanel>()->ToolButton(i)->Click();
        EXPECT_TRUE(opened[size_t(i)]()) << i;
        // Popping the tool film brings the menu back, which the next round checks before it
        // clicks.
        FilmList().PopFilm();
    }
}

// ---------------------------------------------------------------------------
// Colours and transparency

TEST_F(PictureEditor, EachColorSliderRecordsOneStateAtItsRelease) {
    struct Case {
        const char* name;
        // A pointer to the film's getter, so that the table can be built before the film exists.
        TVelSlider* (TStep3WorkWithColorsPanel::*slider)() const;
        // Must differ from 0, the starting value: the loop expects the undo to bring both the
        // element and the slider back to 0.
        int value;
        QString caption;
        std::function<int(const TPictureElement&)> read;
    };
    const Case cases[] = {
        {"brightness", &TStep3WorkWithColorsPanel::BrightnessSlider, 30, "Change brightness",
         [](const TPictureElement& e) { return e.ColorPass().brightness; }},
        {"luminosity", &TStep3WorkWithColorsPanel::LightnessSlider, -40, "Change luminosity",
         [](const TPictureElement& e) { return e.ColorPass().lightness; }},
        {"hue", &TStep3WorkWithColorsPanel::HueSlider, 90, "Change spectrum",
         [](const TPictureElement& e) { return e.ColorPass().hue; }},
        {"range", &TStep3WorkWithColorsPanel::FuzzinessSlider, 77, "Change color range to remove",
         [](const TPictureElement& e) { return e.ColorRemoval().fuzziness; }},
    };
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->HelpFile(), QStringLiteral("S3Color"));
    for (const Case& c : cases) {
        TVelSlider* slider = (colors->*c.slider)();
        // The count is taken anew in each round, since the undo at the end of the round before has
        // moved it.
        const int before = undoCount();
        release(slider, c.value);
        EXPECT_EQ(c.read(*element()), c.value) << c.name;
        EXPECT_EQ(undoCount(), before + 1) << c.name;
        EXPECT_EQ(undoCaption(), c.caption) << c.name;
        undo();
        EXPECT_EQ(c.read(*element()), 0) << c.name;
        EXPECT_EQ(slider->Value(), 0) << c.name;
    }
}

TEST_F(PictureEditor, TheHueReleasedAt90ThenResetIsTwoStatesAndTheStripFollows) {
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    release(colors->HueSlider(), 90);
    EXPECT_EQ(element()->ColorPass().hue, 90);
    // A reference into the film, valid as long as the film stays open; the tests of the strip
    // below all run within that time.
    const QImage& ideal = colors->IdealSpectrumImage();
    const int shift = 22; // round(90 x 88 / 360)
    // The strip is the ideal one moved right by the shift and wrapped around. Adding the width
    // keeps the index from going negative: at x = 0 it is (0 - 22 + 88) % 88 = 66.
    for (int x = 0; x < ideal.width(); ++x)
        ASSERT_EQ(colors->CurrentSpectrum().pixel(x, 1), ideal.pixel((x - shift + ideal.width()) % ideal.width(), 1));
    const int before = undoCount();
    // The reset is a state of its own and does not merge with the release, although both have the
    // same caption. That is why the undo below returns to 90 and not to the start.
    colors->HueZeroButton()->Click();
    EXPECT_EQ(element()->ColorPass().hue, 0);
    EXPECT_EQ(colors->HueSlider()->Value(), 0);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change spectrum"));
    EXPECT_EQ(colors->CurrentSpectrum(), ideal);
    undo();
    EXPECT_EQ(element()->ColorPass().hue, 90);
    EXPECT_EQ(colors->HueSlider()->Value(), 90);
}

TEST_F(PictureEditor, TheZeroButtonsPutBrightnessAndLuminosityBack) {
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    release(colors->BrightnessSlider(), 25);
    release(colors->LightnessSlider(), -25);
    colors->BrightnessZeroButton()->Click();
    EXPECT_EQ(element()->ColorPass().brightness, 0);
    EXPECT_EQ(colors->BrightnessSlider()->Value(), 0);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change brightness"));
    colors->LightnessZeroButton()->Click();
    EXPECT_EQ(element()->ColorPass().lightness, 0);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change luminosity"));
}

TEST_F(PictureEditor, ColorFillAndToningExcludeEachOther) {
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    toggle(colors->FillColorSwitch());
    // The mode is one number for both switches: 0 is neither, 1 is colour fill, 2 is toning. Two
    // modes at once cannot be stored, so pressing one switch must release the other.
    EXPECT_EQ(element()->ColorPass().mode, 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change method of color filling"));
    toggle(colors->ToningSwitch());
    EXPECT_EQ(element()->ColorPass().mode, 2);
    EXPECT_FALSE(colors->FillColorSwitch()->Down());
    // Pressing the switch that is already down goes back to mode 0, not to the fill that was on
    // before it. The undo then returns to mode 2.
    toggle(colors->ToningSwitch());
    EXPECT_EQ(element()->ColorPass().mode, 0);
    undo();
    EXPECT_TRUE(colors->ToningSwitch()->Down());
    EXPECT_FALSE(colors->FillColorSwitch()->Down());
}

TEST_F(PictureEditor, RemovalSwitchAndAColorChosenToRemove) {
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    toggle(colors->TransparentSwitch());
    EXPECT_TRUE(element()->ColorRemoval().on);
    EXPECT_EQ(undoCaption(), QStringLiteral("Remove color On"));
    toggle(colors->TransparentSwitch());
    EXPECT_EQ(undoCaption(), QStringLiteral("Remove color Off"));
    colors->TransparentColorPanel()->Click();
    auto* chooser = film<TStep3_0_3__SelectColorPanel>();
    ASSERT_NE(chooser, nullptr);
    const int before = undoCount();
    // Removal was left off by the second toggle above. Choosing a colour switches it on and stores
    // the colour in a single state.
    chooser->Swatch(1)->Click();
    EXPECT_TRUE(element()->ColorRemoval().on);
    EXPECT_EQ(element()->ColorRemoval().color, TStep3_0_3__SelectColorPanel::SwatchColors()[1]);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change color to remove"));
    // The colour film lay beneath the chooser, so its pointer still holds, and its switch must now
    // show the removal that the chooser turned on.
    FilmList().PopFilm();
    EXPECT_TRUE(colors->TransparentSwitch()->Down());
}

TEST_F(PictureEditor, TheFillColorPanelSwitchesTheFillOnAndTakesTheChosenColor) {
    auto* colors = openTool<TStep3WorkWithColorsPanel>(0);
    const int before = undoCount();
    // This click does two things: it switches the fill on, which is one state, and opens the
    // chooser. The colour picked there is the second state, hence before + 2.
    colors->FillColorPanel()->Click();
    EXPECT_EQ(element()->ColorPass().mode, 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change method of color filling"));
    auto* chooser = film<TStep3_0_3__SelectColorPanel>();
    ASSERT_NE(chooser, nullptr);
    chooser->Swatch(2)->Click();
    EXPECT_EQ(element()->ColorPass().color, TStep3_0_3__SelectColorPanel::SwatchColors()[2]);
    EXPECT_EQ(undoCount(), before + 2);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change color"));
}

TEST_F(PictureEditor, CallbacksWithoutACurrentPictureDoNothing) {
    // The file is really written, so the refusals below come from there being no current picture
    // and not from a missing file.
    const QString other = writePhoto(QStringLiteral("other.jpg"));
    SetCurrentView(nullptr);
    const int before = undoCount();
    SetFillColorOfCurrentPicture(clRed);
    SetColorToHideOfCurrentPicture(clRed);
    SetShadowColorOfCurrentPicture(clRed);
    EXPECT_FALSE(ReplaceCurrentPicture(other));
    EXPECT_FALSE(ApplyShapeToCurrentPicture(other));
    // Black is the answer when no picture is current. The picture's own fill colour is white, as
    // checked below, so the two cannot be confused.
    EXPECT_EQ(FillColorOfCurrentPicture(), clBlack);
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(picture->ColorPass().color, clWhite);
    EXPECT_FALSE(picture->ColorRemoval().on);
}

// ---------------------------------------------------------------------------
// Shadow and relief

TEST_F(PictureEditor, TheShadowWithItsChainGrowsTheElementAndTheFrameFollows) {
    auto* shadow = openTool<TStep3ShadowAndReliefPanel>(1);
    ASSERT_NE(shadow, nullptr);
    // The length and colour controls stay disabled until the shadow is on.
    EXPECT_FALSE(shadow->ShadowLengthSlider()->isEnabled());
    EXPECT_FALSE(shadow->ShadowColorPanel()->isEnabled());
    toggle(shadow->ShadowButton());
    EXPECT_EQ(undoCaption(), QStringLiteral("Shadow On"));
    EXPECT_TRUE(shadow->ShadowLengthSlider()->isEnabled());
    EXPECT_TRUE(shadow->ShadowChainButton()->isEnabled());
    const int before = undoCount();
    // The slider counts tenths of a millimetre, so 35 is 3.5 mm. The chain is on from the start
    // and takes the blur to the same value.
    release(shadow->ShadowLengthSlider(), 35);
    EXPECT_DOUBLE_EQ(element()->DropShadow().length, 3.5);
    EXPECT_DOUBLE_EQ(element()->DropShadow().blur, 3.5);
    // The element grows by twice the shadow length in both directions: 40 + 2 x 3.5 = 47 and 20 +
    // 2 x 3.5 = 27.
    EXPECT_NEAR(element()->Width(), 47, 1e-9);
    EXPECT_NEAR(element()->Height(), 27, 1e-9);
    EXPECT_EQ(shadow->ShadowLengthSlider()->Value(), 35);
    EXPECT_EQ(shadow->ShadowBlurSlider()->Value(), 35);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change shadow length"));
    EXPECT_EQ(CurrentFrameCounter(), 0);
    // The view's rectangle is brought into the holder's coordinates, because the frame tiles are
    // placed in the holder.
    const QRect r(view()->parentWidget()->mapTo(window->Holder(), view()->pos()), view()->size());
    // Tile 0 is the left strip: 5 pixels wide and reaching 5 pixels past the view at the top and
    // bottom.
    EXPECT_EQ(CurrentFrameTile(0)->geometry(), QRect(r.left() - 5, r.top() - 5, 5, r.height() + 10));
    // Tile 3 is the strip below. QRect::bottom() is the last row inside the rectangle, so the
    // strip begins one row further down.
    EXPECT_EQ(CurrentFrameTile(3)->geometry(), QRect(r.left() - 5, r.bottom() + 1, r.width() + 10, 5));
    EXPECT_TRUE(CurrentFrameTile(0)->isVisible());
    undo();
    // The undo takes back the length but leaves the shadow on, so the slider shows the length the
    // shadow had when switched on, 4.0 mm.
    EXPECT_EQ(shadow->ShadowLengthSlider()->Value(), 40);
}

TEST_F(PictureEditor, EveryShadowAndReliefControlRecordsItsCaption) {
    auto* shadow = openTool<TStep3ShadowAndReliefPanel>(1);
    toggle(shadow->ShadowButton());
    EXPECT_FALSE(shadow->BumpHeightSlider()->isEnabled());
    EXPECT_FALSE(shadow->BumpChainButton()->isEnabled());
    struct Case {
        std::function<void()> act;
        QString caption;
        std::function<bool(const TPictureElement&)> done;
    };
    // The order matters, as nothing is undone between the cases. The blur moves the length while
    // the shadow's chain is still on; the relief must be on before its sliders are used; and the
    // height is zeroed before its chain is released.
    const Case cases[] = {
        {[&] { release(shadow->ShadowBlurSlider(), 50); }, "Change shadow definition",
         [](const TPictureElement& p) { return p.DropShadow().blur == 5.0 && p.DropShadow().length == 5.0; }},
        {[&] { toggle(shadow->ShadowChainButton()); }, "Dependence definition on length Off",
         [](const TPictureElement& p) { return !p.DropShadow().chain; }},
        {[] { SetShadowColorOfCurrentPicture(clRed); }, "Change shadow color",
         [](const TPictureElement& p) { return p.DropShadow().color == clRed; }},
        {[&] { toggle(shadow->BumpButton()); }, "Relief On", [](const TPictureElement& p) { return p.Relief().on; }},
        {[&] { release(shadow->BumpHeightSlider(), -30); }, "Change relief embossment",
         [](const TPictureElement& p) { return std::abs(p.Relief().height + 3.0) < 1e-9; }},
        {[&] { shadow->BumpHeightZeroButton()->Click(); }, "Change relief embossment",
         [](const TPictureElement& p) { return p.Relief().height == 0; }},
        {[&] { toggle(shadow->BumpChainButton()); }, "Dependence embossment and roundness Off",
         [](const TPictureElement& p) { return !p.Relief().chain; }},
        {[&] { release(shadow->BumpBlurSlider(), 40); }, "Change relief roundness",
         [](const TPictureElement& p) { return std::abs(p.Relief().blur - 4.0) < 1e-9; }},
    };
    for (const Case& c : cases) {
        const int before = undoCount();
        c.act();
        EXPECT_TRUE(c.done(*element())) << c.caption.toStdString();
        EXPECT_EQ(undoCount(), before + 1) << c.caption.toStdString();
        EXPECT_EQ(undoCaption(), c.caption);
    }
    EXPECT_TRUE(shadow->BumpHeightSlider()->isEnabled());
    EXPECT_EQ(shadow->BumpHeightSlider()->Value(), 0);
    // Takes back the last case, the roundness of 4.0, and leaves the relief on with its chain off.
    undo();
    EXPECT_NE(shadow->BumpBlurSlider()->Value(), 40);
    // The zeroed height took the chained roundness to 0, which the slider shows at its least.
    EXPECT_EQ(element()->Relief().blur, 0);
    EXPECT_EQ(shadow->BumpBlurSlider()->Value(), 1);
}

// ---------------------------------------------------------------------------
// Shape

TEST_F(PictureEditor, TheShapeSwitchWithoutAShapeOpensTheShapeGallery) {
    fakeGallery();
    auto* forms = openTool<TStep3FormsPanel>(2);
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->HelpFile(), QStringLiteral("S3Forms"));
    EXPECT_FALSE(forms->StretchFormSwitch()->isEnabled());
    const int before = undoCount();
    // With no shape chosen yet the switch cannot stay down: it opens the gallery, comes up again
    // and records nothing until a file is picked.
    toggle(forms->FormSwitch());
    EXPECT_EQ(request.film, forms);
    EXPECT_EQ(request.startFolder, GetStorageFolder(skForms));
    EXPECT_FALSE(forms->FormSwitch()->Down());
    EXPECT_FALSE(element()->Form().formed);
    EXPECT_EQ(undoCount(), before);
    // Extensions are matched without regard to case. PNG is refused here, though the editor's own
    // request for a new picture accepts it.
    for (const char* shown : {"a.gif", "a.JPG", "a.bmp", "a.tga", "a.fdib"})
        EXPECT_TRUE(request.acceptItem(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(request.acceptItem(QStringLiteral("a.png")));
    // openItem checks its path itself and does not rely on acceptItem having been asked first: an
    // empty path and a PNG path are both refused.
    EXPECT_FALSE(request.openItem(QString()));
    EXPECT_FALSE(request.openItem(storage.file(QStringLiteral("star.png"))));

    // Picking a file stores the shape and switches it on in one state, so the count rises by one
    // and both switches follow.
    EXPECT_TRUE(request.openItem(writePhoto(QStringLiteral("star.jpg"))));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Replace shape image"));
    EXPECT_TRUE(element()->Form().formed);
    EXPECT_TRUE(QFileInfo::exists(element()->GetFormPicturePath()));
    EXPECT_TRUE(forms->FormSwitch()->Down());
    EXPECT_TRUE(forms->StretchFormSwitch()->isEnabled());

    toggle(forms->StretchFormSwitch());
    EXPECT_EQ(undoCaption(), QStringLiteral("Stretch shape to image size On"));
    toggle(forms->FormSwitch());
    EXPECT_FALSE(element()->Form().formed);
    EXPECT_EQ(undoCaption(), QStringLiteral("Place shape to the image Off"));
    FilmList().PopFilm();
    EXPECT_EQ(closedFilms, std::vector<QWidget*>{forms});
}

// ---------------------------------------------------------------------------
// Turns and mirrors

TEST_F(PictureEditor, ATurnLeftSwapsTheSidesWithAPngAndOneUndoBringsBothBack) {
    auto* turns = openTool<TStep3TurnsAndReflectionsPanel>(3);
    ASSERT_NE(turns, nullptr);
    const int before = undoCount();
    // The turned picture is stored as a new PNG in place of photo.jpg. The size and the file name
    // belong to the same state, so one undo must restore both.
    turns->TurnLeftButton()->Click();
    settle();
    EXPECT_NEAR(element()->Width(), 20, 1e-9);
    EXPECT_NEAR(element()->Height(), 40, 1e-9);
    EXPECT_TRUE(element()->OriginalPicture().endsWith(QStringLiteral(".png")));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QString::fromUtf8("Turn image 90° to the left"));
    EXPECT_EQ(CurrentFrameCounter(), 0);
    undo();
    EXPECT_NEAR(element()->Width(), 40, 1e-9);
    EXPECT_NEAR(element()->Height(), 20, 1e-9);
    EXPECT_EQ(element()->OriginalPicture(), QStringLiteral("photo.jpg"));
    // The card state brought back new views: no picture is current, and the
    // films above the step's first closed.
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_NE(film<TFirstFilmDouble>(), nullptr);
}

TEST_F(PictureEditor, TheOtherTurnAndTheMirrorsRecordCardStates) {
    auto* turns = openTool<TStep3TurnsAndReflectionsPanel>(3);
    struct Case {
        std::function<void()> click;
        QString caption;
        double width, height;
    };
    // The cases build on each other. The mirrors come first and keep 40 x 20; the turn swaps the
    // sides to 20 x 40, so a case added after it would start from the swapped size.
    const Case cases[] = {
        {[&] { turns->MirrorHorizontalButton()->Click(); }, "Horizontal mirror image", 40, 20},
        {[&] { turns->MirrorVerticalButton()->Click(); }, "Vertical mirror image", 40, 20},
        {[&] { turns->TurnRightButton()->Click(); }, QString::fromUtf8("Turn image 90° to the right"), 20, 40},
    };
    for (const Case& c : cases) {
        const int before = undoCount();
        c.click();
        settle();
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(undoCaption(), c.caption);
        EXPECT_NEAR(element()->Width(), c.width, 1e-9) << c.caption.toStdString();
        EXPECT_NEAR(element()->Height(), c.height, 1e-9) << c.caption.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Crop

TEST_F(PictureEditor, AcceptingWithoutARectangleClosesTheCropWithoutAChange) {
    auto* crop = openTool<TStep3CropPanel>(4);
    ASSERT_NE(crop, nullptr);
    // The selection frame is hidden while the crop film is open and must be back once it closes,
    // as the end of the test checks.
    EXPECT_FALSE(CurrentFrameTile(0)->isVisible());
    ASSERT_NE(crop->Selection(), nullptr);
    // The rubber band is a controller on top of the window's stack, so it receives the mouse
    // before the step's own controller.
    EXPECT_EQ(window->TopController(), crop->Selection());
    const int before = undoCount();
    crop->ApplyClick();
    settle();
    EXPECT_NE(film<TStep3ArtToolsPanel>(), nullptr);
    EXPECT_EQ(undoCount(), before);
    // The band must have left the stack together with the film; otherwise it would go on taking
    // the mouse.
    EXPECT_EQ(dynamic_cast<TSelectionController*>(window->TopController()), nullptr);
    EXPECT_EQ(CurrentFrameCounter(), 0);
    EXPECT_TRUE(CurrentFrameTile(0)->isVisible());
}

TEST_F(PictureEditor, ADraggedRectangleCropsToItsMillimetres) {
    auto* crop = openTool<TStep3CropPanel>(4);
    TSelectionController* band = crop->Selection();
    TElementView* cardView = window->CardView();
    // The points are chosen in the picture's own pixels and mapped to the card view, since that is
    // the view whose mouse events the band receives.
    const QPoint from = view()->mapTo(cardView, QPoint(19, 8));
    const QPoint to = view()->mapTo(cardView, QPoint(95, 46));
    band->MouseDown(cardView, Qt::LeftButton, {}, from.x(), from.y());
    band->MouseMove(cardView, {}, to.x(), to.y());
    band->MouseUp(cardView, Qt::LeftButton, {}, to.x(), to.y());
    EXPECT_FALSE(crop->CropRect().IsEmpty());
    const int before = undoCount();
    crop->ApplyClick();
    settle();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Crop necessary"));
    // The rectangle's corners in mm, to a pixel of the picture file.
    EXPECT_NEAR(element()->Width(), PixelsToMm(95 - 19, 96), 0.15);
    EXPECT_NEAR(element()->Height(), PixelsToMm(46 - 8, 96), 0.15);
}

// Takes the mouse as the step's controller would.
class TRecordingController : public TController {
public:
    // Counts the presses that reach it, which shows whether a controller above it has kept them.
    void MouseDown(TElementView*, Qt::MouseButton, TShiftState, int, int) override { ++downs; }
    int downs = 0;
};

TEST_F(PictureEditor, SwitchingWindowsWhileCroppingLeavesNoRubberBandBehind) {
    TCardWindow* first = window;
    TRecordingController step;
    // Pushed before the crop film opens, so the band lands above it and this controller must come
    // to the top again when the band goes.
    first->PushController(&step);
    auto* crop = openTool<TStep3CropPanel>(4);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->CropWindow(), first);
    // Opening a second card makes another window current while the band still sits on the first
    // window's stack.
    ASSERT_TRUE(OpenRecentWork(storedCard(QStringLiteral("Second Card"))));
    settle();
    EXPECT_NE(CurrentCardWindow(), first);
    EXPECT_EQ(film<TStep3CropPanel>(), nullptr);
    // The band is removed from the window it was put on, not from the one current when the film
    // closes.
    EXPECT_EQ(first->TopController(), &step);
    WindowsList()->Activate(first);
    settle();
    // Events sent through Qt take the window's normal path to its top controller; a leftover band
    // would swallow the press and leave the count at 0.
    QTest::mousePress(first->CardView(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(first->CardView(), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(step.downs, 1);
    EXPECT_EQ(CurrentFrameCounter(), 0);
    // The controller is a local of this test, so it has to leave the window's stack before it goes
    // out of scope.
    first->PopController();
}

// ---------------------------------------------------------------------------
// Mosaic

TEST_F(PictureEditor, TheMosaicSliderOfTheExampleAndItsControls) {
    picture->SetBounds(10, 10, 80, 50);
    picture->SetTileWidth(20);
    picture->SetTileHeight(10);
    auto* tiles = openTool<TStep3TileFillPanel>(5);
    ASSERT_NE(tiles, nullptr);
    // The slider shows ten times the square root of the tile's width times height: the root of 20
    // x 10 is 14.14, so 141. The maximum of 707 fits a 100 x 50 tile, which has the same 2:1 shape
    // and covers the 80 x 50 element.
    EXPECT_EQ(tiles->SizeSlider()->Value(), 141);
    EXPECT_EQ(tiles->SizeSlider()->Max(), 707);
    for (QWidget* control :
         std::initializer_list<QWidget*>{tiles->SeamlessButton(), tiles->SizeSlider(), tiles->RestoreButton(),
                                         tiles->ChainButtonControl(), tiles->WidthEdit(), tiles->HeightEdit()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(tiles->MakeTileButton()->isEnabled());
    toggle(tiles->MakeTileButton());
    EXPECT_TRUE(element()->Texture());
    EXPECT_EQ(undoCaption(), QStringLiteral("Mosaic On"));
    EXPECT_TRUE(tiles->SizeSlider()->isEnabled());

    const int before = undoCount();
    release(tiles->SizeSlider(), 200);
    // At 200 the root must be 20.0. Both sides grow by the same factor, the root of 2, because
    // 28.28 x 14.14 = 400, so the tile keeps its proportion even with its chain off.
    EXPECT_NEAR(element()->Tiling().width, 20 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(element()->Tiling().height, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change size of repeated fragment"));
    commit(tiles->WidthEdit(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(element()->Tiling().width, 12);
    EXPECT_EQ(undoCaption(), QStringLiteral("Change size of repeated fragment"));
    toggle(tiles->SeamlessButton());
    EXPECT_EQ(undoCaption(), QStringLiteral("Seamless On"));
    toggle(tiles->ChainButtonControl());
    EXPECT_EQ(undoCaption(), QStringLiteral("Constrain proportions of repeated mosaic fragment On"));
    tiles->RestoreButton()->Click();
    // The caption ends with a space, and the comparison is exact.
    EXPECT_EQ(undoCaption(), QStringLiteral("Restore original fragment size "));
    undo();
    EXPECT_EQ(tiles->WidthEdit()->Text(), QStringLiteral("12.0"));
}

TEST_F(PictureEditor, TheMosaicSliderRangeNeverDividesByZero) {
    picture->SetShadow(true);
    double minWidth = 0, minHeight = 0;
    picture->GetMinimumSize(minWidth, minHeight);
    // The hardest input for the range: an element already at its minimum size with a tile of 0 x
    // 0, which has no proportion to work from. The range must still hold at least one step, with
    // the value inside it.
    picture->SetBounds(10, 10, minWidth, minHeight);
    picture->SetTileWidth(0);
    picture->SetTileHeight(0);
    const TTileSliderRange range = TileSliderRange(*picture);
    EXPECT_GE(range.max, 1);
    EXPECT_GE(range.value, 1);
    EXPECT_LE(range.value, range.max);
}

// The program's own gallery behind the films.
class PictureEditorWithGallery : public PictureEditor {
protected:
    // The film already exists when the gallery is connected, so it is updated afterwards to enable
    // its gallery buttons.
    void SetUp() override {
        PictureEditor::SetUp();
        ConnectGallery();
        editor()->UpdateFilm();
    }
    // The gallery is closed and its pending work finished while its bindings are still in place.
    // They are then emptied because they outlive the fixture, and the base, which takes the card
    // down, goes last.
    void TearDown() override {
        CloseGallery();
        settle();
        GalleryBinding() = {};
        CustomizeFunctions() = {};
        GalleryPageMarkHooks() = {};
        PictureEditor::TearDown();
    }
};

TEST_F(PictureEditorWithGallery, TheShapeButtonOpensTheProgramsGalleryOnTheFormsFolder) {
    EXPECT_TRUE(editor()->ChangePictureButton()->isEnabled());
    // The storage of a test may not have the shapes folder yet, and the gallery needs one it can
    // open.
    ASSERT_TRUE(QDir().mkpath(GetStorageFolder(skForms)));
    auto* forms = openTool<TStep3FormsPanel>(2);
    ASSERT_TRUE(forms->SelectFormButton()->isEnabled());
    forms->SelectFormButton()->Click();
    settle();
    // Both paths are cleaned so that a trailing or doubled separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(GalleryCurrentFolder()), QDir::cleanPath(GetStorageFolder(skForms)));
    // The film is closed while the gallery is open and nothing has been picked: the menu returns
    // and the picture stays without a shape.
    FilmList().PopFilm();
    settle();
    EXPECT_NE(film<TStep3ArtToolsPanel>(), nullptr);
    EXPECT_FALSE(element()->Form().formed);
}

} // namespace
