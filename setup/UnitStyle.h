#pragma once
// The style the program is installed in: metric or US units. It chooses the
// regional template archive and is stored machine-wide as the name of the
// program's measure unit ("mm" or "in"), which it also sets for the user.

#include <QString>

#include <optional>

enum class TUnitStyle { Metric, Inches };

// The measure unit's name of the style: "mm" or "in".
QString UnitStyleName(TUnitStyle style);
// The style of a measure unit's name; none for anything but "mm" or "in".
std::optional<TUnitStyle> UnitStyleOfName(const QString& name);
// The style of the user's current measure unit.
TUnitStyle UserUnitStyle();
