#pragma once
// THintDrawerSimple: the program's hint drawer. A hint is a note framed by a
// nine-part picture family, shaped by its four corner pictures, with its text
// in the drawer font (bold). A family whose pictures are missing still shows
// the text, on a plain pale note.

#include "SkinPicture.h"
#include "lib_Hints.h"

#include <QColor>
#include <QFont>

class THintDrawerSimple : public THintDrawer {
public:
    // Text width + 14 by text height + 6, starting 4 left of and 2 above the
    // hint's position; the text is drawn 6 from the left and 2 from the top.
    void CalcRect(THintsWindow* window, int maxWidth, const QString& hint, const QVariant& data,
                  QRect& rect) override;
    // The rectangle minus the key-colour parts of the four corner pictures.
    void SetShape(THintsWindow* window, const QRect& rect) override;
    void Paint(THintsWindow* window, QPainter& canvas) override;
    // Every text.
    bool Accepts(const QString& hint) override;
};

// Takes the nine frame pictures N_LEFTTOP, N_TOP, N_RIGHTTOP, N_LEFT,
// N_CENTER, N_RIGHT, N_LEFTBOTTOM, N_BOTTOM, N_RIGHTBOTTOM from the skin.
void LoadHintPictures(const QString& family);
// The drawer font and text colour.
void SetHintFont(const QFont& font, const QColor& colour);
QFont HintFont();
QColor HintTextColor();
