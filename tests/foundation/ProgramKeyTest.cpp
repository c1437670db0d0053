#include "foundation/files/ProgramKey.h"

#include <gtest/gtest.h>

// Settings already stored on users' machines are found only under these
// spellings: a changed key would silently start every user afresh.
TEST(ProgramKey, StaysWhereStoredSettingsAre) {
    EXPECT_EQ(kMakerKey, QStringLiteral("\\Software\\Quillon"));
    EXPECT_EQ(kProgramKey, QStringLiteral("\\Software\\Quillon\\Brindle"));
    EXPECT_EQ(ProgramSubKey(QStringLiteral("Gallery")), QStringLiteral("\\Software\\Quillon\\Brindle\\Gallery"));
}
