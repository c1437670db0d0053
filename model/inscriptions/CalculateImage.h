#pragma once
// The text calculator of an inscription: it lays the lines and their character
// formats out at a resolution, aligns them in the element's box, reports how
// much room the text needs (so the element can grow to fit), draws the text
// onto any canvas and answers the geometric questions of editing: the position
// under a point, the caret's place, the rectangles a selection covers. The
// format operations are passed on to the inscription's character formats.
//
// All coordinates are pixels at the resolution asked for, relative to the
// element's top-left corner, y downwards. Operations that take a resolution lay
// the text out there first; MoveCaretUp and MoveCaretDown use the resolution of
// the last layout.

#include "InscriptionHost.h"
#include "platform/Geometry.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;

// Rectangles covering a selection, one per line it touches.
using TSelectionItems = std::vector<TRect>;

// What text is drawn for. On screen an inscription without visible text shows
// a dashed frame of its size, an editing aid that keeps it findable; printed
// pages, thumbnails and exported pictures show nothing for it.
enum class TDrawTarget { Screen, Output };

class TCalculateImage {
public:
    virtual ~TCalculateImage() = default;

    // Marks the layout out of date. With grow, the element is then enlarged to
    // fit its text, never past the card's right or bottom edge, never shrunk.
    virtual void InvalidateLayout(bool grow) = 0;
    virtual void Layout(int resolution) = 0;
    // The size the text needs, in millimetres.
    virtual QSizeF TextExtentMm(int resolution) = 0;
    // Draws the text with the element's top-left corner at (x, y). No caret or
    // selection is drawn; views draw those.
    virtual void DrawText(QPainter& canvas, int x, int y, int resolution,
                          TDrawTarget target = TDrawTarget::Screen) = 0;
    // The position under (x, y); x and y are moved to the caret point there
    // and the top of its line.
    virtual void HitTest(int& x, int& y, int& line, int& column, int resolution) = 0;
    // The caret's x and the line's top for a position.
    virtual TPoint CaretPoint(int line, int column, int resolution) = 0;
    // Moves the inscription's caret to the position under (x, y); x and y are
    // moved to the caret's x and the top of the character before it.
    virtual void PlaceCaretAt(int& x, int& y, int resolution) = 0;
    // The caret's x and the top of the character before it.
    virtual TPoint CaretPosition(int resolution) = 0;
    // Selects from the position under the first point to the one under the
    // second; a second point before the first leaves no selection.
    virtual void SelectBetween(int x1, int y1, int x2, int y2, int resolution) = 0;
    virtual void GetSelectionRects(int resolution, TSelectionItems& items) = 0;
    // The caret to the line above or below, keeping its x.
    virtual void MoveCaretUp() = 0;
    virtual void MoveCaretDown() = 0;

    // The format at the caret and the format operations on a range.
    virtual TColor GetCaretColor() = 0;
    virtual void SetColor(TColor color, const TTextRange& range) = 0;
    virtual QString GetCaretFontName() = 0;
    virtual void SetFontName(const QString& name, const TTextRange& range) = 0;
    virtual int GetCaretSize() = 0;
    virtual void SetSize(int points, const TTextRange& range) = 0;
    virtual void ChangeSize(int step, const TTextRange& range) = 0;
    // The caret's font height in pixels at a resolution, negative (the
    // character height without internal leading).
    virtual int GetCaretFontHeight(int resolution) = 0;
    virtual int GetCaretStyles() = 0;
    virtual void AddStyle(int style, const TTextRange& range) = 0;
    virtual void RemoveStyle(int style, const TTextRange& range) = 0;
    virtual void InsertCharFormat(int line, int column) = 0;
    virtual void DeleteCharFormats(const TTextRange& range) = 0;
    // The character formats from and to "format.lx" lines.
    virtual void LoadFormats(const QStringList& lines) = 0;
    virtual void SaveFormats(QStringList& lines) = 0;
};

// The calculator every inscription is made with: a new format list whose
// default entry is the inscription's font, and a line layout over both.
std::unique_ptr<TCalculateImage> CreateCalculateImage(TInscriptionHost& inscription);
