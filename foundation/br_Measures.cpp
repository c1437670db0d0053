#include "br_Measures.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "lib_MeasurementConvert.h"

namespace {

const QString kMillimetres = QStringLiteral("mm");
const QString kInches = QStringLiteral("in");

const QString kValue = QStringLiteral("Measure");

// The setting as it is stored, "in" unless it is exactly "mm".
QString readSetting() {
    const QString stored = ReadRegistryString(RegistryRoot::CurrentUser, kProgramKey, kValue, kInches);
    return stored == kMillimetres ? kMillimetres : kInches;
}

QString& currentUnit() {
    static QString unit = readSetting();
    return unit;
}

} // namespace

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
