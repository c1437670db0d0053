/*
 * Serves the words of the film, the notes and the undo captions, one function per text and with no
 * state between calls. Each call looks its English text up through BR_TEXT in the "Brindle"
 * context and gets that same text back when no translation is found. The English text is therefore
 * the lookup key: changing a letter, a capital or a line break here cuts it off from its
 * translations until they are changed too.
 */
#pragma once
// Texts of Step III: its film, the insert-text film, the note beside a new
// element waiting to be placed, the inscription editor and the font film, and
// the undo captions of inserting and deleting.

#include "StringTable.h"

// Step III film.
inline QString sStep3Attention() {
    return BR_TEXT("Attention! Buttons are placed in the same order as on the main panel.");
}
// The breaks belong to the key, and the last one leaves an empty third line below the two words;
// sInsertImageButton is built the same way.
inline QString sInsertTextButton() {
    return BR_TEXT("Insert\r\nText\r\n");
}
inline QString sInsertImageButton() {
    return BR_TEXT("Insert\r\nImage\r\n");
}
inline QString sDeleteButton() {
    return BR_TEXT("Delete");
}
inline QString sDeleteButtonHint() {
    return BR_TEXT("Delete selected text or image");
}
inline QString sCopyButton() {
    return BR_TEXT("Copy");
}
inline QString sCopyButtonHint() {
    return BR_TEXT("Copy selected text or image");
}
inline QString sPasteButton() {
    return BR_TEXT("Paste");
}
inline QString sGalleryButton() {
    return BR_TEXT("Gallery");
}
inline QString sOpenGalleryHint() {
    return BR_TEXT("Open Gallery");
}
// Differs from sUndoInsertImage only in its capital I, but lookup minds case, so the two texts
// need a translation each.
inline QString sPictureGalleryCaption() {
    return BR_TEXT("Insert Image");
}

inline QString sClipboardPictureTooLarge() {
    return BR_TEXT("The picture on the clipboard is too large to be inserted.");
}

// Insert-text film.
inline QString sInsertTextExplanation() {
    // The two pieces are joined into one text before the lookup, so translators see a single
    // entry; the space ending the first piece keeps "mouse" and "button" apart.
    return BR_TEXT("Select a location on the page in which to enter text. For this you need to click on the left mouse "
                   "button and drag the rectangle to the needed size, then release the mouse button.");
}

// A new element following the pointer until a click places it.
inline QString sPlacePictureNote() {
    return BR_TEXT("Click on the card to place the picture; Esc cancels.");
}
inline QString sPlaceTextNote() {
    return BR_TEXT("Click on the card to place the text; Esc cancels.");
}

// Undo captions of Step III.
inline QString sUndoInsertImage() {
    return BR_TEXT("Insert image");
}
inline QString sUndoInsertFromGallery() {
    return BR_TEXT("Insert from Gallery");
}
inline QString sUndoInsert() {
    return BR_TEXT("Insert");
}

// Inscription editor.
inline QString sFontLabel() {
    return BR_TEXT("Font:");
}
inline QString sFontSizeLabel() {
    return BR_TEXT("Size:");
}
inline QString sDecreaseFontSizeHint() {
    return BR_TEXT("Decrease font size");
}
inline QString sIncreaseFontSizeHint() {
    return BR_TEXT("Increase font size");
}
inline QString sBoldHint() {
    return BR_TEXT("Make text bold");
}
inline QString sItalicHint() {
    return BR_TEXT("Make text italicized");
}
inline QString sUnderlineHint() {
    return BR_TEXT("Underline text");
}
inline QString sFontColorLabel() {
    return BR_TEXT("Color:");
}
inline QString sHorizontalAlignment() {
    return BR_TEXT("Horizontal\r\nAlignment");
}
inline QString sVerticalAlignment() {
    return BR_TEXT("Vertical\r\nAlignment");
}
inline QString sAlignLeftHint() {
    return BR_TEXT("Align left");
}
// Names no direction, unlike the left, right, top and bottom hints around it, so a translation has
// to stay as neutral.
inline QString sCenterTextHint() {
    return BR_TEXT("Center text");
}
inline QString sAlignRightHint() {
    return BR_TEXT("Align right");
}
inline QString sAlignTopHint() {
    return BR_TEXT("Align top");
}
inline QString sAlignBottomHint() {
    return BR_TEXT("Align bottom");
}
inline QString sUndoSelectFontSize() {
    return BR_TEXT("Select font size");
}
inline QString sUndoSelectFont() {
    return BR_TEXT("Select font");
}
inline QString sUndoSelectAlignment() {
    return BR_TEXT("Select alignment");
}
inline QString sUndoSelectFontColor() {
    return BR_TEXT("Select font color");
}

// Font film.
inline QString sSampleLabel() {
    return BR_TEXT("Sample:");
}
// The sample is looked up like the other texts, so a translation can show letters of its own
// alphabet.
inline QString sFontSample() {
    return BR_TEXT("ABCDEFabcdef");
}
