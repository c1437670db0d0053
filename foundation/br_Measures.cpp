/*
 * Keeps the measure unit in one process-wide string, read from the user's setting on first use and
 * written back on each change. Loading replaces unknown text with the locale's unit and
 * SetMeasureUnit refuses it, so the string holds one of the two known names.
 */
#include "br_Measures.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "lib_MeasurementConvert.h"

namespace {

const QString kMillimetres = QStringLiteral("mm");
const QString kInches = QStringLiteral("in");

const QString kValue = QStringLiteral("Measure");

// The setting as it is stored; the locale's unit when it is neither unit.
QString readSetting() {
    const QString stored = ReadRegistryString(RegistryRoot::CurrentUser, kProgramKey, kValue, QString());
    return stored == kMillimetres || stored == kInches ? stored : DefaultMeasureUnit(QLocale::system());
}

QString& currentUnit() {
    // Filled on the first call; if that call comes from LoadMeasureUnit, the setting is read
    // twice.
    static QString unit = readSetting();
    return unit;
}

} // namespace

QString DefaultMeasureUnit(const QLocale& locale) {
    // Only the US system is tested, so a locale with UK imperial units gets millimetres.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? kInches : kMillimetres;
}

void LoadMeasureUnit() {
    currentUnit() = readSetting();
}

QString GetMeasureUnit() {
    return currentUnit();
}

QString GetMeasureUnitCaption() {
    return MeasureUnitCaption(currentUnit());
}

int GetMeasureUnitIndex() {
    const QString& unit = currentUnit();
    if (unit == kMillimetres)
        return 1;
    if (unit == kInches)
        return 2;
    throw EUnknownMeasureUnit();
}

void SetMeasureUnit(const QString& unit) {
    if (unit != kMillimetres && unit != kInches)
        throw EUnknownMeasureUnit();
    currentUnit() = unit;
    WriteRegistryString(RegistryRoot::CurrentUser, kProgramKey, kValue, unit);
}
