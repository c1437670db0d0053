/*
 * Turns mouse and key input on an inscription view into caret moves, selections and text edits.
 * Each handler first narrows the view with InscriptionViewOf and ignores the input when that gives
 * null. Selections are made through the view in pixel points, while typing, deleting and caret
 * keys act on the element directly. One key stroke can reach KeyDown and then KeyPress, so KeyDown
 * leaves characters and backspace to KeyPress.
 */
#include "InscriptionController.h"

#include "InscriptionView.h"

#include "model/CardHistory.h"
#include "model/ModelHooks.h"
#include "model/inscriptions/InscriptionElement.h"

#include "resources/strings/EditingStrings.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace {

// Null for a null view, a view of another class, or one without an inscription element, so callers
// may use InscriptionElement() unchecked.
TInscriptionView* InscriptionViewOf(TElementView* view) {
    auto* inscriptionView = qobject_cast<TInscriptionView*>(view);
    return inscriptionView && inscriptionView->InscriptionElement() ? inscriptionView : nullptr;
}

bool ClipboardHasText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

void Paste(TInscriptionElement* element) {
    // Nothing to paste is no step to undo.
    if (!ClipboardHasText())
        return;
    // Recorded while the text is still unchanged, so that undo brings back the text before the
    // paste.
    RecordElementState(sInsertTextCaption(), element);
    element->PasteText();
}

void SelectAll(TInscriptionView* view) {
    TInscriptionElement* element = view->InscriptionElement();
    TCalculateImage& calculator = element->Calculator();
    const TPoint start = calculator.CaretPoint(0, 0, view->PPI());
    const int lastLine = int(element->Lines().size()) - 1;
    const TPoint end = calculator.CaretPoint(lastLine, int(element->Lines().at(lastLine).size()), view->PPI());
    view->BeginSelection(start.X, start.Y);
    view->ExtendSelection(end.X, end.Y);
}

// The caret's pixel position in the view.
TPoint CaretPoint(TInscriptionView* view) {
    return view->InscriptionElement()->Calculator().CaretPosition(view->PPI());
}

bool MoveCaret(TInscriptionElement* element, int key) {
    switch (key) {
    case Qt::Key_End: element->CaretEnd(); return true;
    case Qt::Key_Home: element->CaretHome(); return true;
    case Qt::Key_Left: element->CaretLeft(); return true;
    case Qt::Key_Up: element->CaretUp(); return true;
    case Qt::Key_Right: element->CaretRight(); return true;
    case Qt::Key_Down: element->CaretDown(); return true;
    default: return false;
    }
}

} // namespace

void TStep3InscriptionController::MouseDown(TElementView* view, Qt::MouseButton button, TShiftState, int x, int y) {
    TInscriptionView* inscription = InscriptionViewOf(view);
    if (!inscription || button != Qt::LeftButton)
        return;
    inscription->PlaceCaretAtPoint(x, y);
    inscription->BeginSelection(x, y);
}

void TStep3InscriptionController::MouseMove(TElementView* view, TShiftState shift, int x, int y) {
    TInscriptionView* inscription = InscriptionViewOf(view);
    if (inscription && shift.Left())
        inscription->ExtendSelection(x, y);
}

void TStep3InscriptionController::MouseUp(TElementView* view, Qt::MouseButton button, TShiftState, int x, int y) {
    TInscriptionView* inscription = InscriptionViewOf(view);
    if (!inscription || button != Qt::LeftButton)
        return;
    // PlaceCaretAtPoint would drop the selection just dragged, so the caret is moved without it.
    // The film is refreshed on release, not during the drag.
    inscription->MoveCaretToPoint(x, y);
    UpdateCurrentFilm();
}

void TStep3InscriptionController::KeyDown(TElementView* view, int& key, TShiftState shift) {
    TInscriptionView* inscription = InscriptionViewOf(view);
    if (!inscription)
        return;
    TInscriptionElement* element = inscription->InscriptionElement();
    // Ctrl is tested first: Ctrl+Insert copies, while Shift+Insert further down pastes.
    if (shift.Ctrl()) {
        if (key == Qt::Key_Insert || key == Qt::Key_C)
            element->CopySelection();
        else if (key == Qt::Key_V)
            Paste(element);
        else if (key == Qt::Key_A)
            SelectAll(inscription);
        else
            return;
        UpdateCurrentFilm();
        return;
    }
    if (key == Qt::Key_Insert && shift.Shift()) {
        Paste(element);
    } else if (key == Qt::Key_Delete) {
        RecordElementState(sDeleteTextCaption(), element);
        element->DeleteChar();
    } else {
        const bool extend = shift.Shift();
        // The anchor is taken before the caret moves, and only when nothing is selected yet. Later
        // Shift strokes keep it, so the selection grows and shrinks from where it began.
        if (extend && !element->HasSelection()) {
            const TPoint from = CaretPoint(inscription);
            inscription->BeginSelection(from.X, from.Y);
        }
        if (!MoveCaret(element, key))
            return;
        if (extend) {
            const TPoint to = CaretPoint(inscription);
            inscription->ExtendSelection(to.X, to.Y);
        }
    }
    UpdateCurrentFilm();
}

void TStep3InscriptionController::KeyPress(TElementView* view, QChar& key) {
    TInscriptionView* inscription = InscriptionViewOf(view);
    if (!inscription)
        return;
    TInscriptionElement* element = inscription->InscriptionElement();
    // The stored half is taken out here, so it can pair only with the next character; a plain
    // letter in between discards it.
    const QChar high = std::exchange(m_highSurrogate, QChar());
    if (key.isHighSurrogate()) {
        m_highSurrogate = key;
        return;
    }
    if (key.isLowSurrogate()) {
        if (high.isNull())
            return;
        RecordElementState(sInsertTextCaption(), element);
        // Example: 0xD83D is kept, then 0xDE00 arrives and the two are inserted as the single
        // character 0x1F600.
        element->InsertChar(QChar::surrogateToUcs4(high, key));
    } else if (key == QChar(8)) {
        RecordElementState(sDeleteTextCaption(), element);
        element->Backspace();
    } else if (key == QChar(13)) {
        RecordElementState(sInsertTextCaption(), element);
        element->NewLine();
    } else if (key.unicode() >= 32) {
        RecordElementState(sInsertTextCaption(), element);
        element->InsertChar(key.unicode());
    } else {
        // Other control characters, such as Escape (27), record no undo step.
        return;
    }
    UpdateCurrentFilm();
}

TStep3InscriptionController* GetStep3InscriptionController() {
    static TStep3InscriptionController controller;
    return &controller;
}
