#pragma once
// Connects the gallery and the quick-load window to the program: the gallery
// is bound to the card program and placed by the workbench, the card windows
// reach the gallery and their saved variants through the model's hooks, page
// marks show in the gallery, and Step IV shows the storage of works in the
// gallery, from which a double-clicked card opens in Step III.
// Run once at program start.

#include <QRect>
#include <QString>

void ConnectGallery();

// Moves the open gallery window to the right end of a screen rectangle, as
// wide as it was where the rectangle has room.
void PlaceGalleryIn(const QRect& area);

// Opens the card of a project folder in Step III: an open card becomes the
// current one, any other is loaded as a recent work is. True when it opened.
bool OpenStoredCard(const QString& cardFolder);
