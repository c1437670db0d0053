#pragma once
// What a drop of the Step-III drag does to the dragged element (the view is
// back home, hidden). Each routine leaves the view shown when its element
// survives, and tells the user when it could not be carried out; nothing is
// taken from a card before its copy arrived whole.
//
// GUI thread only.

#include "foundation/controls/SkinPalette.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;
class TCard;
class TCardWindow;
class TElement;
class TElementView;

// The card the element lies on (the root of its tree); none for an element
// outside a card.
TCard* CardOfElement(const TElement* element);

// Whether the gallery's folder takes a dragged element: it exists and is
// neither the element's own folder nor lies inside it.
bool IsGalleryDropFolder(const QString& folder, const TElement* element);

// The element's new left and top in millimetres when the point grabbed (in
// the dragged view's pixels at its resolution) is released at the screen
// point over the target card view.
QPointF DropPlaceMm(const QWidget* targetCardView, int targetPpi, QPoint screenPoint, QPoint grab, int grabPpi);

// On its own card (one element undo step "Move"): the grabbed point lands
// under the release point of the target window's card view.
void MoveElementOnCard(TElementView* view, TCardWindow* target, QPoint screenPoint, QPoint grab);
// Into another layer of its own card (one whole-card step).
void MoveElementToLayer(TElementView* view, int layer);
// A copy onto another card in a layer of that card (one whole-card step on
// the target card), placed as a move would place it; the element stays.
void CopyElementOntoCard(TElementView* view, TCardWindow* target, int layer, QPoint screenPoint, QPoint grab);
// Into the storage's recycle bin with its thumbnail, then off its card (one
// whole-card step "Delete"); when the copy does not arrive whole the element
// stays and the user is told.
void RecycleElement(TElementView* view);
// An inscription's text into the contact shown by the contact window, under
// the cell the inscription is linked to. Nothing for other elements.
void PutTextIntoContact(TElement* element, QWidget* contactWindow);
// A copy of the element's folder with its thumbnail into the folder; false,
// with the user told, when it could not be made whole.
bool CopyElementIntoFolder(TElement* element, const QString& folder);

// The text an inscription's lines give a contact cell: every line ended by
// CR LF, the last CR LF dropped when the text is longer than 2 characters.
QString ContactTextOfLines(const QStringList& lines);

// Writes the element's picture alone on the thumbnail ground at the screen
// resolution as "thumbnail.jpg" in the temp folder and returns its path.
// Raises when it cannot be written.
QString WriteElementThumbnail(TElement& element);
// The ground an element's thumbnail is drawn on.
constexpr TColor kElementThumbnailGround = SkinPalette::kPale2.Color();
