#pragma once
// Conversions between lengths in millimetres (the model's measure), the units
// the user sees ("mm", "in", "cm", "pt") and pixels at a resolution in pixels
// per inch. 1 in = 25.4 mm, 1 cm = 10 mm, 1 pt = 0.35 mm (a rounded value, not
// 25.4 / 72, so 10 pt are 3.5 mm). Pixel counts are rounded to the nearest
// integer, halves to the even neighbour.
//
// Unit names are compared exactly (letter case included); any other name makes
// the routines that take one throw EUnknownMeasureUnit.

#include "platform/Errors.h"

#include <QString>

class EUnknownMeasureUnit : public Exception {
public:
    EUnknownMeasureUnit() : Exception(QStringLiteral("Unknown measure unit")) {}
};

// round(mm / 25.4 x ppi).
int MmToPixels(double mm, int ppi);
// pixels x 25.4 / ppi; ppi must not be 0.
double PixelsToMm(double pixels, int ppi);

double UnitToMm(const QString& unit, double value);
double MmToUnit(const QString& unit, double mm);
// A length in the unit as pixels at the resolution.
int UnitToPixels(const QString& unit, int ppi, double value);

// The caption the user sees for "mm" or "in" (the only units it knows).
QString MeasureUnitCaption(const QString& unit);

// Whether a value in the unit is the length mm, both rounded to 10 decimal
// places: a value shown rounded in an edit field and typed back unchanged
// counts as the same length.
bool IsSameLength(const QString& unit, double value, double mm);
