/*
 * Checks conversions between millimetres, the units mm, in, cm and pt, and pixels at a given
 * resolution. Units are passed as text and matched by exact case, and an unknown one raises
 * EUnknownMeasureUnit. IsSameLength builds on the same units to tell a real change of a length
 * from rounding noise.
 */
#include "foundation/lib_MeasurementConvert.h"

#include <gtest/gtest.h>

TEST(MeasurementConvert, MillimetresToPixelsRoundHalvesToEven) {
    // At 1, 3 and 5 ppi, 12.7 mm make 0.5, 1.5 and 2.5 pixels, which become 0, 2 and 2. The last
    // case is no tie: 85 mm at 300 ppi are about 1003.94 pixels.
    struct Case { double mm; int ppi; int pixels; };
    // 12.7 mm is exactly half an inch.
    for (const Case c : {Case{25.4, 96, 96}, {12.7, 1, 0}, {12.7, 3, 2}, {12.7, 5, 2}, {-12.7, 3, -2},
                         {0.0, 600, 0}, {85.0, 300, 1004}})
        EXPECT_EQ(MmToPixels(c.mm, c.ppi), c.pixels) << c.mm << " mm at " << c.ppi;
    EXPECT_DOUBLE_EQ(PixelsToMm(96, 96), 25.4);
    EXPECT_DOUBLE_EQ(PixelsToMm(150, 300), 12.7);
    // A resolution of 0 would be a divisor here, so it is refused.
    EXPECT_THROW(PixelsToMm(1, 0), EAssertionFailed);
}

TEST(MeasurementConvert, UnitsConvertBothWays) {
    struct Case { const char* unit; double value; double mm; };
    // A point counts as exactly 0.35 mm, not as 1/72 inch (about 0.3528 mm).
    for (const Case c : {Case{"mm", 7, 7}, {"in", 2, 50.8}, {"cm", 1.5, 15}, {"pt", 10, 3.5}}) {
        const QString unit = QString::fromLatin1(c.unit);
        EXPECT_DOUBLE_EQ(UnitToMm(unit, c.value), c.mm) << c.unit;
        EXPECT_DOUBLE_EQ(MmToUnit(unit, c.mm), c.value) << c.unit;
    }
}

TEST(MeasurementConvert, UnitsToPixels) {
    struct Case { const char* unit; int ppi; double value; int pixels; };
    // Ties go to even here too: 1.5 in at 3 ppi are 4.5 pixels and give 4, while 1 pt at 254 ppi
    // is 3.5 pixels and also gives 4.
    for (const Case c : {Case{"mm", 300, 25.4, 300}, {"in", 3, 1.5, 4}, {"in", 96, 3.5, 336}, {"cm", 100, 2.54, 100},
                         {"pt", 10, 254, 35}, {"pt", 254, 1, 4}})
        EXPECT_EQ(UnitToPixels(QString::fromLatin1(c.unit), c.ppi, c.value), c.pixels) << c.unit << " " << c.value;
}

TEST(MeasurementConvert, CaptionsAndUnknownUnits) {
    EXPECT_EQ(MeasureUnitCaption(QStringLiteral("mm")), QStringLiteral("mm"));
    EXPECT_EQ(MeasureUnitCaption(QStringLiteral("in")), QStringLiteral("in"));
    // Centimetres convert but have no caption.
    EXPECT_THROW(MeasureUnitCaption(QStringLiteral("cm")), EUnknownMeasureUnit);
    for (const QString& unit : {QStringLiteral("MM"), QStringLiteral("In"), QString(), QStringLiteral("px")}) {
        EXPECT_THROW(UnitToMm(unit, 1), EUnknownMeasureUnit) << qPrintable(unit);
        EXPECT_THROW(MmToUnit(unit, 1), EUnknownMeasureUnit) << qPrintable(unit);
        EXPECT_THROW(UnitToPixels(unit, 96, 1), EUnknownMeasureUnit) << qPrintable(unit);
    }
    // EXPECT_THROW checks only the type, so the message needs a try block; FAIL covers the case
    // that nothing is thrown.
    try {
        UnitToMm(QStringLiteral("yd"), 1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown measure unit"));
    }
}

TEST(MeasurementConvert, SameLengthWithinTenDecimals) {
    EXPECT_TRUE(IsSameLength(QStringLiteral("in"), 1, 25.4));
    // 10 / 25.4 has no exact double, so comparing without a tolerance could fail.
    EXPECT_TRUE(IsSameLength(QStringLiteral("in"), 10 / 25.4, 10));
    EXPECT_FALSE(IsSameLength(QStringLiteral("in"), 0.3937, 10)) << "a value typed to four places is a change";
    // A difference of 0.00000000001 passes, while 0.0000000002 on the next line is already a
    // change.
    EXPECT_TRUE(IsSameLength(QStringLiteral("mm"), 10.00000000001, 10));
    EXPECT_FALSE(IsSameLength(QStringLiteral("mm"), 10.0000000002, 10));
    EXPECT_THROW(IsSameLength(QStringLiteral("yd"), 1, 1), EUnknownMeasureUnit);
}
