// The error report's body where the machine has less to tell; the whole body
// as the mail client gets it is checked in SendErrorDialogTest.

#include "workbench/settings/ErrorReport.h"

#include <gtest/gtest.h>

// A system without a printer list or a version block: the count alone, no
// selection line and no version line; nothing chosen and no film open.
TEST(ErrorReportBody, WithoutPrintersOrVersionAndWithNothingChosen) {
    TErrorReportFacts facts;
    facts.system = QStringLiteral("Debian GNU/Linux 12 (bookworm), Linux 6.1.0");
    facts.computerName = QStringLiteral("a-very-long-host-name.example");
    facts.pixelsPerInch = 120;
    facts.administrator = true;
    facts.screenWidth = 800;
    facts.screenHeight = 600;
    EXPECT_EQ(ErrorReportBody(facts, {}).toStdString(),
              QStringLiteral("OS: Debian GNU/Linux 12 (bookworm), Linux 6.1.0\r\n"
                             "Computer name: a-very-long-host\r\n"
                             "PPI: 120\r\n"
                             "Administrator: -1\r\n"
                             "Resolution: 800x600\r\n"
                             "Printers: 0\r\n"
                             "\r\n"
                             "Step: \r\n"
                             "Open film: none\r\n"
                             "Button: \r\n"
                             "Message: \r\n")
                  .toStdString());
}
