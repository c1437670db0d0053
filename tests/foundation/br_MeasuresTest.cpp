#include "foundation/br_Measures.h"

#include "tests/support/RegistrySandbox.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_MeasurementConvert.h"

#include <optional>

namespace {
const QString kKey = QStringLiteral("\\Software\\Quillon\\Brindle");
}

using Measures = RegistrySandbox;

TEST_F(Measures, TheSettingIsMillimetresOnlyWhenExactlyMm) {
    struct Case { std::optional<RegistryValue> stored; const char* unit; int index; };
    const Case cases[] = {
        {RegistryValue::fromText(QStringLiteral("mm")), "mm", 1},
        {RegistryValue::fromText(QStringLiteral("in")), "in", 2},
        {RegistryValue::fromText(QStringLiteral("MM")), "in", 2},
        {RegistryValue::fromText(QStringLiteral("cm")), "in", 2},
        {RegistryValue::fromInteger(1), "in", 2},
        {std::nullopt, "in", 2},
    };
    for (const Case& c : cases) {
        RegistryHive hive(RegistryRoot::CurrentUser);
        if (c.stored)
            ASSERT_TRUE(hive.setValue(kKey, QStringLiteral("Measure"), *c.stored));
        else
            hive.deleteValue(kKey, u"Measure");
        LoadMeasureUnit();
        EXPECT_EQ(GetMeasureUnit(), QString::fromLatin1(c.unit)) << c.unit;
        EXPECT_EQ(GetMeasureUnitIndex(), c.index) << c.unit;
        EXPECT_EQ(GetMeasureUnitCaption(), MeasureUnitCaption(GetMeasureUnit()));
    }
}

TEST_F(Measures, SettingTheUnitWritesItAndRefusesOthers) {
    SetMeasureUnit(QStringLiteral("mm"));
    EXPECT_EQ(GetMeasureUnitIndex(), 1);
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, kKey, QStringLiteral("Measure"), QString()), QStringLiteral("mm"));

    EXPECT_THROW(SetMeasureUnit(QStringLiteral("cm")), EUnknownMeasureUnit);
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("mm"));
    SetMeasureUnit(QStringLiteral("in"));
    LoadMeasureUnit();
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("in"));
}
