#pragma once
// Putting a contact's cells onto a card: a cell dropped on the card view
// becomes a new inscription at the drop point, and the contact window's
// transfer strip puts every cell onto the current card at once, rewriting the
// inscriptions already linked to a cell of that label and stacking new ones
// from the card's top-left corner downwards. Every inscription made or
// rewritten is linked to its cell, so saving the contact later updates the
// card through a shadow. No undo step is recorded.
//
// GUI thread only.

#include <QPoint>
#include <QString>

class TAddressSlip;
class TCard;
class TCardWindow;
class TInscriptionElement;

// A new inscription with the text (line feeds start new lines, carriage
// returns are skipped) at the pixel point of a card view of that resolution,
// as large as its text (at most the card's size), added to the layer of the
// card with NAddChild. Returns it.
TInscriptionElement* CreateInscriptionAt(TCard& card, int layer, const QString& text, QPoint at, int resolution);
// As CreateInscriptionAt at the left edge and the pixel row y, or on the
// card's bottom edge when it would run past it.
TInscriptionElement* CreateStackedInscription(TCard& card, int layer, const QString& text, int y, int resolution);
// Writes the value as the inscription's text (its files saved first), reads
// the inscription again and has its views redraw it.
void RewriteInscriptionText(TInscriptionElement& inscription, const QString& value);

// The cell's value as a new inscription at the point of the window's card
// view, linked to the cell; the card's changes are written. Returns it.
TInscriptionElement* DropCellOnCard(TAddressSlip& slip, const QString& cellName, TCardWindow& window, QPoint at);
// Puts every cell of the contact onto the current card; nothing without one.
void TransferSlipToCard(TAddressSlip& slip);
