/*
 * Converts lengths by matching the unit name against the known ones and scaling by a constant,
 * with millimetres as the common measure. A name that matches none falls through to the throw.
 * Pixel results are rounded once, as the last step, so intermediate lengths keep their fractions.
 */
#include "lib_MeasurementConvert.h"

#include "platform/Numbers.h"
#include "resources/strings/MeasureUnitStrings.h"

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerCm = 10.0;
constexpr double kMmPerPoint = 0.35;

bool is(const QString& unit, const char* name) {
    return unit == QLatin1String(name);
}

} // namespace

int MmToPixels(double mm, int ppi) {
    return Round(mm / kMmPerInch * ppi);
}

double PixelsToMm(double pixels, int ppi) {
    // Dividing by a zero resolution would give infinity or NaN.
    Check(ppi != 0, "a resolution is not zero");
    return pixels * kMmPerInch / ppi;
}

double UnitToMm(const QString& unit, double value) {
    if (is(unit, "mm"))
        return value;
    if (is(unit, "in"))
        return value * kMmPerInch;
    if (is(unit, "cm"))
        return value * kMmPerCm;
    if (is(unit, "pt"))
        return value * kMmPerPoint;
    throw EUnknownMeasureUnit();
}

double MmToUnit(const QString& unit, double mm) {
    if (is(unit, "mm"))
        return mm;
    if (is(unit, "in"))
        return mm / kMmPerInch;
    if (is(unit, "cm"))
        return mm / kMmPerCm;
    if (is(unit, "pt"))
        return mm / kMmPerPoint;
    throw EUnknownMeasureUnit();
}

// For example, 10 pt at 254 ppi are 3.5 mm, and 254 x (3.5 / 25.4) gives 35 pixels.
int UnitToPixels(const QString& unit, int ppi, double value) {
    if (is(unit, "mm"))
        return Round(value / kMmPerInch * ppi);
    if (is(unit, "in"))
        return Round(value * ppi);
    if (is(unit, "cm"))
        return Round(ppi * (value * kMmPerCm / kMmPerInch));
    if (is(unit, "pt"))
        return Round(ppi * (value * kMmPerPoint / kMmPerInch));
    throw EUnknownMeasureUnit();
}

QString MeasureUnitCaption(const QString& unit) {
    if (is(unit, "mm"))
        return sUnitMillimetres();
    if (is(unit, "in"))
        return sUnitInches();
    throw EUnknownMeasureUnit();
}

bool IsSameLength(const QString& unit, double value, double mm) {
    constexpr double kScale = 1e10;
    return std::nearbyint(UnitToMm(unit, value) * kScale) == std::nearbyint(mm * kScale);
}
