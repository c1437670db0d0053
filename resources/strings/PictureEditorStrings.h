/*
 * Supplies the fixed wording of the picture tools through inline functions that take no argument,
 * keep no state and can be called in any order; each call builds its QString through BR_TEXT
 * again. The text of a control and the undo caption of the same action are separate functions even
 * where the words agree, so an edit to one has to be repeated in its partner if they are to stay
 * alike. None of the texts has a placeholder, so a caller can show them as returned. Being inline,
 * the functions can be included by several source files without clashing at link time.
 */
#pragma once
// Texts of the picture editor, its art-tools menu and the six tool films.
// Texts the films share with Steps I and II (sizes, proportion locks, colour
// sliders, Accept) are in StepStrings.h.

#include "StringTable.h"

// Picture editor.
inline QString sEditImage() {
    // Ends in a line break after the second word, so a widget that honours breaks sees an empty
    // third line. Dropping the final \r\n can shift the words within a button.
    return BR_TEXT("Edit\r\nImage\r\n");
}
inline QString sReplaceImage() {
    return BR_TEXT("Replace\r\nImage\r\n");
}
inline QString sRestorePictureSizeHint() {
    return BR_TEXT("Restore card size\r\nto original");
}
inline QString sUndoChangeImageSize() {
    return BR_TEXT("Change image size");
}
inline QString sUndoRestoreSizeToOriginal() {
    return BR_TEXT("Restore size to original");
}
inline QString sUndoReplaceImage() {
    return BR_TEXT("Replace image");
}
inline QString sReplaceImageGalleryCaption() {
    return BR_TEXT("Replace Image");
}

// Art-tools menu.
inline QString sArtColorSettings() {
    return BR_TEXT("Color Settings");
}
inline QString sArtShadowAndRelief() {
    return BR_TEXT("Shadow and Relief");
}
inline QString sArtImageShape() {
    return BR_TEXT("Image Shape");
}
inline QString sArtTurnsAndMirrors() {
    return BR_TEXT("Turns and Mirror Images");
}
inline QString sArtCrop() {
    return BR_TEXT("Crop Necessary");
}
inline QString sArtMosaic() {
    return BR_TEXT("Mosaic Settings");
}

// Colours and transparency.
inline QString sImageBrightnessHint() {
    return BR_TEXT("Change image brightness");
}
inline QString sImageLuminosityHint() {
    return BR_TEXT("Change image luminosity");
}
inline QString sImageSpectrumHint() {
    return BR_TEXT("Change image color spectrum");
}
inline QString sColorFillHint() {
    return BR_TEXT("Color fill On/Off");
}
inline QString sImageToneHint() {
    return BR_TEXT("Tone On/Off");
}
inline QString sColorRemovalHint() {
    // One hint serves both states of the switch, so only the second sentence speaks of what
    // happens once it is on.
    return BR_TEXT("Color removal On/Off. After activation, the selected color becomes transparent");
}
inline QString sColorRangeHint() {
    // The compiler joins the two literals with nothing between them; the blank after "become" is
    // what keeps the words apart.
    return BR_TEXT("Specify color range to remove.\r\nIf you move slider to the right then more similar colors become "
                   "transparent.");
}
inline QString sFillWithColor() {
    return BR_TEXT("Fill with color");
}
inline QString sRemoveColorLabel() {
    return BR_TEXT("Remove color");
}
inline QString sColorRange() {
    return BR_TEXT("Range:");
}
inline QString sUndoRemoveColor() {
    return BR_TEXT("Remove color");
}
inline QString sUndoChangeColorRange() {
    return BR_TEXT("Change color range to remove");
}
inline QString sUndoChangeColor() {
    return BR_TEXT("Change color");
}
// Kept distinct from sUndoChangeColor, so that an undo entry tells a change of the removed color
// from a plain color change.
inline QString sUndoChangeColorToRemove() {
    return BR_TEXT("Change color to remove");
}

// Shadow and relief.
inline QString sShadowHint() {
    return BR_TEXT("Shadow On/Off");
}
inline QString sShadowLengthHint() {
    return BR_TEXT("Change shadow length");
}
// What the code calls blur is "definition" to the user; the label, the hint and the undo caption
// have to keep to that one word.
inline QString sShadowBlurHint() {
    return BR_TEXT("Change shadow definition");
}
// Length leads here and definition follows it.
inline QString sShadowChainHint() {
    return BR_TEXT("Dependence definition on length On/Off");
}
inline QString sReliefHint() {
    return BR_TEXT("Relief On/Off");
}
inline QString sReliefHeightHint() {
    return BR_TEXT("Change relief embossment");
}
// The relief's blur is shown as "roundness", not as "definition" like the shadow's, so the two
// sets of texts cannot be shared.
inline QString sReliefBlurHint() {
    return BR_TEXT("Change relief roundness");
}
// Roundness leads and embossment follows, so the second setting drives the first, the reverse of
// the shadow's pair.
inline QString sReliefChainHint() {
    return BR_TEXT("Dependence embossment on roundness On/Off");
}
inline QString sShadowLabel() {
    return BR_TEXT("Shadow");
}
inline QString sReliefLabel() {
    return BR_TEXT("Relief");
}
inline QString sLengthLabel() {
    return BR_TEXT("Length:");
}
inline QString sDefinitionLabel() {
    return BR_TEXT("Definition:");
}
inline QString sEmbossmentLabel() {
    return BR_TEXT("Embossment:");
}
inline QString sRoundnessLabel() {
    return BR_TEXT("Roundness:");
}
// Names the effect without saying on or off, so the same caption fits both directions of the
// switch.
inline QString sUndoShadow() {
    return BR_TEXT("Shadow");
}
inline QString sUndoShadowLength() {
    return BR_TEXT("Change shadow length");
}
inline QString sUndoShadowBlur() {
    return BR_TEXT("Change shadow definition");
}
inline QString sUndoShadowChain() {
    return BR_TEXT("Dependence definition on length");
}
inline QString sUndoShadowColor() {
    return BR_TEXT("Change shadow color");
}
inline QString sUndoRelief() {
    return BR_TEXT("Relief");
}
inline QString sUndoReliefHeight() {
    return BR_TEXT("Change relief embossment");
}
inline QString sUndoReliefBlur() {
    return BR_TEXT("Change relief roundness");
}
inline QString sUndoReliefChain() {
    return BR_TEXT("Dependence embossment and roundness");
}

// Shape mask.
inline QString sActivateShape() {
    return BR_TEXT("Activate Shape");
}
inline QString sStretchShape() {
    return BR_TEXT("Stretch Shape to Image Size");
}
inline QString sSelectShape() {
    return BR_TEXT("Select And Apply\r\nShape to Image");
}
// Has the words of sSelectShape without the line break, which suits a button but not a one-line
// caption.
inline QString sShapeGalleryCaption() {
    return BR_TEXT("Select And Apply Shape to Image");
}
inline QString sUndoPlaceShape() {
    return BR_TEXT("Place shape to the image");
}
inline QString sUndoStretchShape() {
    return BR_TEXT("Stretch shape to image size");
}
inline QString sUndoReplaceShape() {
    return BR_TEXT("Replace shape image");
}

// Turns and mirrors.
inline QString sTurnLeftHint() {
    // The degree sign lies outside ASCII, so the file has to stay in the encoding the compiler
    // reads, or the sign comes out garbled here and in the three other turn texts.
    return BR_TEXT("Turn image 90° to the left");
}
inline QString sTurnRightHint() {
    return BR_TEXT("Turn image 90° to the right");
}
inline QString sMirrorHorizontal() {
    return BR_TEXT("Make Horizontal\r\nMirror Image\r\n");
}
inline QString sMirrorVertical() {
    return BR_TEXT("Make Vertical\r\nMirror Image\r\n");
}
inline QString sUndoTurnLeft() {
    return BR_TEXT("Turn image 90° to the left");
}
inline QString sUndoTurnRight() {
    return BR_TEXT("Turn image 90° to the right");
}
inline QString sUndoMirrorHorizontal() {
    return BR_TEXT("Horizontal mirror image");
}
inline QString sUndoMirrorVertical() {
    return BR_TEXT("Vertical mirror image");
}

// Crop.
inline QString sCropExplanation() {
    // Promises that the rectangle can still be moved and resized until Accept is clicked, so a
    // change in how the crop tool behaves has to be carried over to this text.
    return BR_TEXT("Drag a rectangle over the picture on the card around the part to keep; you can move it and "
                   "pull its edges. Then click Accept.");
}
inline QString sUndoCrop() {
    return BR_TEXT("Crop necessary");
}

// Mosaic fill.
inline QString sMakeMosaic() {
    return BR_TEXT("Make mosaic out of the image");
}
inline QString sMakeMosaicSeamless() {
    return BR_TEXT("Make mosaic seamless");
}
inline QString sRestoreFragmentHint() {
    return BR_TEXT("Restore Original Size\r\nof Repeated Fragment");
}
inline QString sFragmentProportionsHint() {
    return BR_TEXT("Constrain Proportions On/Off");
}
inline QString sUndoMosaic() {
    return BR_TEXT("Mosaic");
}
inline QString sUndoChangeFragmentSize() {
    return BR_TEXT("Change size of repeated fragment");
}
// Names the mosaic fragment itself, because an undo caption is read away from the control that the
// shorter hint belongs to.
inline QString sUndoFragmentProportions() {
    return BR_TEXT("Constrain proportions of repeated mosaic fragment");
}
inline QString sUndoRestoreFragmentSize() {
    // The text ends in a blank, so comparing it with a trimmed copy fails.
    return BR_TEXT("Restore original fragment size ");
}
