/*
 * Supplies the captions, hints, messages and undo names for choosing a card's size, template and
 * background. Most are fixed texts translated anew on each call, so a string fetched before a
 * translator is installed keeps its English wording until it is fetched again. The two failure
 * messages also take a reason, which is put in after the translation so that the lookup key stays
 * the same whatever went wrong. Line breaks are written into the captions by hand, and a
 * translation has to place its own.
 */
#pragma once
// Texts of the wizard's Steps I and II and of the colour films.

#include "StringTable.h"

// Step I film.
inline QString sSize() {
    // Without a colon this is a different key from the "Size:" of sFontSizeLabel, so the two are
    // translated apart.
    return BR_TEXT("Size");
}
// Ends in a break, which leaves an empty third line under the two words; sSelectStandardDimensions
// does the same.
inline QString sChooseTemplate() {
    return BR_TEXT("Choose\r\nTemplate\r\n");
}
inline QString sSelectStandardDimensions() {
    return BR_TEXT("Select Standard\r\nDimensions\r\n");
}
inline QString sRestoreCardSize() {
    return BR_TEXT("Restore card to original size");
}
inline QString sConstrainProportionsHint() {
    return BR_TEXT("Constrain proportions On/Off");
}
inline QString sChooseCardTemplate() {
    return BR_TEXT("Choose Card Template");
}
// A translation must keep %1, or the reason has no place to go. With the reason "disk full" the
// message ends in "stays as it was.", a line break and "disk full"; an empty reason leaves the
// second line blank.
inline QString sTemplateNotApplied(const QString& reason) {
    return BR_TEXT("The template could not be copied into the card; the card stays as it was.\r\n%1").arg(reason);
}
// The reason arrives as finished text and is not looked up here, so the caller has to pass it
// already translated.
inline QString sCardNotCreated(const QString& reason) {
    return BR_TEXT("A new card could not be made.\r\n%1").arg(reason);
}

// Standard sizes film.
inline QString sSelectCardSize() {
    // The sentence ends in a colon without naming the button, so it reads on into whatever is laid
    // out after it.
    return BR_TEXT("Select card size from the list and click button:");
}
inline QString sAccept() {
    return BR_TEXT("Accept");
}
// The four sizes are captions, not measurements: a translation may write the numbers or the unit
// another way, so nothing should read dimensions back out of them. The turned card has an entry of
// its own, with the same numbers swapped.
inline QString sSize90x50() {
    return BR_TEXT("90 * 50 mm.");
}
inline QString sSize50x90() {
    return BR_TEXT("50 * 90 mm.");
}
inline QString sSize85x55() {
    return BR_TEXT("85 * 55 mm.");
}
inline QString sSize55x85() {
    return BR_TEXT("55 * 85 mm.");
}

// New-works panel.
inline QString sCreate() {
    return BR_TEXT("Create");
}
// Broken by hand into six short lines, the longest, "of the buttons to", being 17 characters. A
// longer translation needs breaks of its own to stay as narrow.
inline QString sNewWorksExplanation() {
    return BR_TEXT(
        "Select what you\r\nwant to create\r\nand click on one\r\nof the buttons to\r\ncreate a new\r\nproject.");
}
// One half of a pair with sShowText; neither knows whether the text is showing, so the caller
// picks the one that fits.
inline QString sHideText() {
    return BR_TEXT("Hide Text");
}
inline QString sShowText() {
    return BR_TEXT("Show Text");
}
inline QString sCreateBusinessCard() {
    return BR_TEXT("Create new business card");
}
inline QString sCreateBadge() {
    return BR_TEXT("Create new badge");
}
// The code says pass where the user reads ID; sNewPassName keeps to the same word, and the two
// should change together.
inline QString sCreatePass() {
    return BR_TEXT("Create new ID");
}
inline QString sAddressBook() {
    return BR_TEXT("Address\r\nBook");
}

// Names of new cards by kind.
inline QString sNewBusinessCardName() {
    return BR_TEXT("Business Card");
}
inline QString sNewPassName() {
    return BR_TEXT("ID");
}
inline QString sNewBadgeName() {
    return BR_TEXT("Badge");
}

// Undo captions.
inline QString sUndoChangeCardSize() {
    return BR_TEXT("Change card size");
}
inline QString sUndoConstrainProportions() {
    return BR_TEXT("Constrain proportions");
}
inline QString sUndoChangeCardTemplate() {
    return BR_TEXT("Change card template");
}
inline QString sUndoChangeBackgroundColor() {
    return BR_TEXT("Change background color");
}
inline QString sUndoChangeBackgroundImage() {
    return BR_TEXT("Change background image");
}
inline QString sUndoChangeColorMethod() {
    return BR_TEXT("Change method of color filling");
}
inline QString sUndoStretchBackground() {
    return BR_TEXT("Stretch background image on the whole card");
}
inline QString sUndoSeamless() {
    return BR_TEXT("Seamless");
}
// Undo captions say mosaic where the hint in sRestoreMosaicHint says repeated fragment.
inline QString sUndoRestoreMosaic() {
    return BR_TEXT("Restore mosaic to original size");
}
inline QString sUndoChangeMosaicSize() {
    return BR_TEXT("Change Mosaic Size");
}
inline QString sUndoChangeBrightness() {
    return BR_TEXT("Change brightness");
}
inline QString sUndoChangeLuminosity() {
    return BR_TEXT("Change luminosity");
}
inline QString sUndoChangeSpectrum() {
    return BR_TEXT("Change spectrum");
}

// Step II film.
inline QString sFillBackgroundWithColor() {
    return BR_TEXT("Fill background\r\nwith color");
}
inline QString sSelectColor() {
    return BR_TEXT("Select color");
}
inline QString sTurnBackgroundImageOn() {
    return BR_TEXT("Turn background\r\nimage on");
}
inline QString sSelectImage() {
    return BR_TEXT("Select\r\nImage");
}
inline QString sToneHint() {
    return BR_TEXT("Tone on/off");
}
inline QString sToneImage() {
    return BR_TEXT("Tone image");
}
inline QString sColorSettings() {
    return BR_TEXT("Color\r\nSettings");
}
// Stretching has three wordings, this hint, sStretchImage and sUndoStretchBackground, each with
// its own key, so a change of terms has to be made in all three.
inline QString sStretchHint() {
    return BR_TEXT("Stretching background image\r\nto the whole card on/off");
}
inline QString sStretchImage() {
    return BR_TEXT("Stretch image\r\nto the whole card");
}
inline QString sMosaicSettings() {
    return BR_TEXT("Mosaic\r\nSettings");
}
inline QString sBackgroundGalleryCaption() {
    return BR_TEXT("Select Background Image");
}

// Mosaic settings film.
inline QString sSizeOfRepeatedFragment() {
    return BR_TEXT("Size of\r\nRepeated\r\nFragment");
}
inline QString sRestoreMosaicHint() {
    return BR_TEXT("Restore repeated fragment\r\nto original size\r\n");
}
inline QString sChangeMosaicSizeHint() {
    return BR_TEXT("Change size of repeated fragment");
}
inline QString sMakeBackgroundSeamless() {
    return BR_TEXT("Make Background\r\nSeamless");
}

// Colour settings film.
inline QString sBrightnessHint() {
    return BR_TEXT("Change background image brightness");
}
// The colon is part of the text, here and in the two labels below, so a caller adds none.
inline QString sBrightness() {
    return BR_TEXT("Brightness:");
}
inline QString sLuminosityHint() {
    return BR_TEXT("Change background \timage luminosity");
}
inline QString sLuminosity() {
    return BR_TEXT("Luminosity:");
}
inline QString sSpectrumHint() {
    return BR_TEXT("Change background image color spectrum");
}
inline QString sSpectrum() {
    return BR_TEXT("Spectrum:");
}

// Colour films.
inline QString sEyedropper() {
    return BR_TEXT("Eyedropper");
}
inline QString sExtraTools() {
    return BR_TEXT("Extra Tools");
}
