/*
 * Converts between the two styles and their unit names, which must match exactly, case included.
 */
#include "UnitStyle.h"

#include "foundation/br_Measures.h"

namespace {

const QString kMetricName = QStringLiteral("mm");
const QString kInchesName = QStringLiteral("in");

} // namespace

QString UnitStyleName(TUnitStyle style) {
    return style == TUnitStyle::Metric ? kMetricName : kInchesName;
}

std::optional<TUnitStyle> UnitStyleOfName(const QString& name) {
    if (name == kMetricName)
        return TUnitStyle::Metric;
    if (name == kInchesName)
        return TUnitStyle::Inches;
    return std::nullopt;
}

// Any current unit but "mm" counts as inches here, where UnitStyleOfName would give none.
TUnitStyle UserUnitStyle() {
    return GetMeasureUnit() == kMetricName ? TUnitStyle::Metric : TUnitStyle::Inches;
}
