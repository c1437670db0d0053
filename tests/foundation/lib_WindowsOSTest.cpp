/*
 * Sets two environment variables for each row of a table and checks what IsWin9x and
 * IsAdministrator make of the pair.
 */
#include "foundation/files/lib_WindowsOS.h"

#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

TEST(WindowsOS, TheOldFamilyOnlyWhenTestsAskAndItAlwaysHasAdministratorRights) {
    struct Case {
        QByteArray win9x, admin;
        bool isWin9x, isAdministrator;
    };
    // Empty and "0" both mean no. In the last row the family outweighs the other variable: "1"
    // with "0" still reports administrator rights.
    const Case cases[] = {
        {"", "0", false, false},
        {"", "1", false, true},
        {"0", "0", false, false},
        {"1", "0", true, true},
    };
    for (const Case& c : cases) {
        ScopedVariable family("BRINDLE_WIN9X", c.win9x);
        ScopedVariable admin("BRINDLE_ADMIN", c.admin);
        EXPECT_EQ(IsWin9x(), c.isWin9x) << c.win9x.constData();
        EXPECT_EQ(IsAdministrator(), c.isAdministrator) << c.win9x.constData() << " " << c.admin.constData();
    }
}
