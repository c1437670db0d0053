#pragma once
// The montage desk: the layers panel of a card window, shown right of the
// card view inside the card panel while the window's desk button is down.
// Each layer of the card is a narrow column, the top layer on the left. In
// the desk the user picks the current layer (new and dropped elements go
// there), adds and deletes layers, reorders them by dragging their columns
// with the left button, moves all elements of a layer at once by dragging its
// column with the right button, gives a layer another colour, and frames the
// elements of a layer in the layer's colour.
//
// The desk follows the card through a recipient on the card's registry, so
// every desk of a card shows the same layers; it acts on the views of its own
// card window only.
//
// GUI thread only.

#include <QPoint>

class QWidget;
class TCard;
class TCardWindow;

// Makes the desk of the window for its card, parented to the window's card
// panel, and returns its panel. The window owns the desk.
QWidget* CreateMontageDesk(TCardWindow* window, TCard* card);
// Frees the desk whose panel this is.
void ReleaseMontageDesk(QWidget* panel);
// The index of the desk's current layer (0 is the bottom layer), -1 for none.
int MontageDeskCurrentLayer(QWidget* panel);
// The index of the layer whose column holds the point (in the panel's
// coordinates), -1 when no column does.
int MontageDeskLayerAtPoint(QWidget* panel, QPoint point);
// The open desk panel of a card window, none while its desk is closed.
QWidget* MontageDeskOf(const TCardWindow* window);
// Gives the card windows their desk (CardWindowParts()).
void ConnectMontageDesk();
