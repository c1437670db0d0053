#pragma once
// The user's measure unit, "mm" or "in", held for the whole process and kept
// in the current user's setting "Measure" under "\Software\Quillon\Brindle".
// GUI thread only.

#include <QLocale>
#include <QString>

// The unit of a user who has not chosen one: inches where the locale measures
// in US units, millimetres everywhere else (the C locale included).
QString DefaultMeasureUnit(const QLocale& locale);

// Reads the setting: anything but exactly "mm" or "in" (a missing value
// included) becomes DefaultMeasureUnit of the system's locale. Runs by itself
// on first use; the program start calls it to take the setting as it stands
// then.
void LoadMeasureUnit();

QString GetMeasureUnit();
// The caption the user sees for the current unit.
QString GetMeasureUnitCaption();
// 1 for "mm", 2 for "in": the item index of the unit choosers.
int GetMeasureUnitIndex();
// Makes "mm" or "in" the current unit and writes the setting. Any other name
// throws EUnknownMeasureUnit and changes nothing.
void SetMeasureUnit(const QString& unit);
