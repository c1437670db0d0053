#pragma once
// The gallery's entry points: the films open it with their placement
// callbacks (what the grid shows, what a double click does, what a drag
// starts), close it, and hand it back to the default placement when they close.
//
// GUI thread only.

#include "GalleryGrid.h"

#include <QObject>
#include <QPoint>
#include <QString>

class TCommonHandler;

// Shows the gallery for the film. caption: what the film asks the user to
// choose, shown over the grid (empty = none); valueName: a value under the
// gallery key holding a tree path or folder to select (empty = none);
// startFolder: the folder to select without one; storageRoot: the storage
// tree's root (empty = the bound storage root). Raises EAssertionFailed when
// the placement functions are not bound; no window is made then.
void OpenGallery(QObject* film, const QString& caption, const QString& valueName, const QString& startFolder,
                 const TGridCallbacks& callbacks, const QString& storageRoot = {});
// Stores "GalleryColumns" and closes both windows.
void CloseGallery();
// The placement used when a film opens the gallery without callbacks, or
// when the film that has it closes: its film, caption and callbacks.
void SetDefaultGalleryPlacement(QObject* film, const QString& caption, const QString& storageFolder,
                                const TGridCallbacks& callbacks);
// The film is closing.
void GalleryFilmClosed(QObject* film);
// The caption the gallery shows for its film; empty when it shows none or
// the gallery window does not exist.
QString GalleryCaption();
// The folder the grid shows; empty when the gallery window does not exist.
QString GalleryCurrentFolder();
// The gallery's controller; none while the window does not exist.
TCommonHandler* GalleryController();
