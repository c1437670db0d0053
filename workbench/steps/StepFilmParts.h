#pragma once
// The pieces the films of Steps I and II and the colour films are built of,
// made one way for all: labels in the films' navy, switches, the proportion
// lock and restore buttons, length fields in the user's unit in their white
// holders.
//
// GUI thread only.

#include "platform/Color.h"

#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QPainter;
class QWidget;
class TConvertElEditToFloatEdit;
class TElEdit;
class TVelControl;
class TVelImgBtn;
class TCard;

// The card of the current card window, or none.
TCard* CurrentStepCard();

// A label of the film's text at the point.
QLabel* FilmLabel(QWidget* parent, const char* name, const QString& text, QPoint at);
// A white rounded holder named "<name>_holder" (or holderName) with the field
// of class Edit over it, right aligned.
template <class Edit>
Edit* FieldInHolder(QWidget* parent, const char* name, QRect bounds, const char* holderName = nullptr);
// A check-box switch (a toggle of its own group) at the point.
TVelImgBtn* FilmSwitch(QWidget* parent, const char* name, int group, QPoint at, const QString& hint = {});
// A small steel-blue button with an icon the painter draws (2-pixel navy
// lines on a 30 x 26 face), lighter under the mouse, darker and shifted when down.
TVelImgBtn* IconButton(QWidget* parent, const char* name, QPoint at, const QString& hint,
                       const std::function<void(QPainter&)>& icon);
// The proportion lock: a toggle showing two chain links.
TVelImgBtn* ChainButton(QWidget* parent, QPoint at, const QString& hint);
// A button that puts a setting back to zero.
TVelImgBtn* ZeroButton(QWidget* parent, const char* name, QPoint at, const QString& hint = {});
// A button showing a card going back to its size.
TVelImgBtn* RestoreSizeButton(QWidget* parent, QPoint at, const QString& hint);

// A colour swatch in a navy frame named frameName: a pointing-hand control
// named name that shows a colour and is clicked to choose another.
TVelControl* ColorSwatch(QWidget* parent, const char* frameName, const char* name, QRect bounds, const QString& hint);
void ShowSwatchColor(TVelControl* swatch, TColor color);

// A length field in the user's unit: digits and one decimal separator; Enter
// and leaving the field run apply. Its unit label follows at its right.
TElEdit* LengthField(QWidget* parent, const char* name, const char* holderName, const char* unitLabelName, QRect bounds,
                     TConvertElEditToFloatEdit* filter, std::function<void()> apply);
// The size fields of a film: width and height in the user's unit, the
// proportion lock and the button that puts the size back.
struct TSizeFields {
    TElEdit* width = nullptr;
    TElEdit* height = nullptr;
    TVelImgBtn* chain = nullptr;
    TVelImgBtn* restore = nullptr;
};
// Makes them on the film's base, in this order: the width field in its
// bounds ("iWidth"), the height field 36 pixels below it ("iHeight"), the
// lock and the restore button at their points. A field's Enter or exit runs
// apply with that field.
TSizeFields SizeFields(QWidget* base, QRect widthBounds, QPoint chainAt, QPoint restoreAt, const QString& restoreHint,
                       const std::function<void(TElEdit*)>& apply);
// Every unit label of the film shows the user's unit.
void ShowUnitCaptions(QWidget* film);

// A length in millimetres as the fields show it: in the user's unit,
// fixed-point with the unit's decimals.
QString LengthText(double mm);
// A field's text as millimetres: a text that is no number counts as 1 in the
// user's unit.
double TypedLength(const QString& text);
