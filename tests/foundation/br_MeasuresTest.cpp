/*
 * Checks how the measure unit is chosen, stored and reported. LoadMeasureUnit takes it from the
 * user's registry key or falls back to the locale's unit, and SetMeasureUnit changes it and writes
 * it back. The registry cases run in the RegistrySandbox fixture: they prepare the stored value,
 * load, then ask the getters. The locale default depends only on the QLocale passed in, so it is
 * tested without the fixture.
 */
#include "foundation/br_Measures.h"

#include "tests/support/RegistrySandbox.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_MeasurementConvert.h"

#include <optional>

namespace {
const QString kKey = QStringLiteral("\\Software\\Quillon\\Brindle");
}

using Measures = RegistrySandbox;

TEST_F(Measures, TheSettingIsTakenWhenExactlyAUnitElseTheLocalesUnit) {
    const QString fallback = DefaultMeasureUnit(QLocale::system());
    struct Case {
        std::optional<RegistryValue> stored;
        QString unit;
    };
    // The match is exact: "MM" differs in case, "cm" can be converted but not chosen, and the
    // integer 1 has the wrong type although it equals the index of mm.
    const Case cases[] = {
        {RegistryValue::fromText(QStringLiteral("mm")), QStringLiteral("mm")},
        {RegistryValue::fromText(QStringLiteral("in")), QStringLiteral("in")},
        {RegistryValue::fromText(QStringLiteral("MM")), fallback},
        {RegistryValue::fromText(QStringLiteral("cm")), fallback},
        {RegistryValue::fromInteger(1), fallback},
        {std::nullopt, fallback},
    };
    for (const Case& c : cases) {
        // The cases share one hive, so the last one must delete the integer 1 left by the case
        // before it.
        RegistryHive hive(RegistryRoot::CurrentUser);
        if (c.stored)
            ASSERT_TRUE(hive.setValue(kKey, QStringLiteral("Measure"), *c.stored));
        else
            hive.deleteValue(kKey, u"Measure");
        LoadMeasureUnit();
        EXPECT_EQ(GetMeasureUnit(), c.unit) << c.unit.toStdString();
        EXPECT_EQ(GetMeasureUnitIndex(), c.unit == QLatin1String("mm") ? 1 : 2);
        EXPECT_EQ(GetMeasureUnitCaption(), MeasureUnitCaption(GetMeasureUnit()));
    }
}

TEST(MeasureDefault, InchesOnlyWhereTheLocaleMeasuresInUsUnits) {
    EXPECT_EQ(DefaultMeasureUnit(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("in"));
    // Qt gives the United Kingdom an imperial system of its own, so testing for "not metric" would
    // wrongly yield inches there.
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::Japanese, QLocale::Japan)})
        EXPECT_EQ(DefaultMeasureUnit(locale), QStringLiteral("mm")) << locale.name().toStdString();
}

TEST_F(Measures, SettingTheUnitWritesItAndRefusesOthers) {
    SetMeasureUnit(QStringLiteral("mm"));
    EXPECT_EQ(GetMeasureUnitIndex(), 1);
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, kKey, QStringLiteral("Measure"), QString()), QStringLiteral("mm"));

    EXPECT_THROW(SetMeasureUnit(QStringLiteral("cm")), EUnknownMeasureUnit);
    // A refused unit leaves the current one in force.
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("mm"));
    SetMeasureUnit(QStringLiteral("in"));
    LoadMeasureUnit();
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("in"));
}
