// The titles of the program's windows, which a task bar, a window list and a
// window switcher show: each window is named as its header names it, never
// by the name of its form, and without the blanks a header uses to centre its
// text.

#include "workbench/addressbook/AddressSlip.h"
#include "workbench/addressbook/AddressSlipView.h"
#include "workbench/addressbook/MoveCellController.h"
#include "workbench/addressbook/SlipCellView.h"
#include "workbench/settings/SendErrorDialog.h"

#include "resources/strings/StartupStrings.h"
#include "storage/help/HelpWindow.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TitleCase {
    const char* what;
    std::function<std::unique_ptr<QWidget>(const TestFolder&)> make;
    QString title;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitles, AreWhatTheUserReads) {
    const TestFolder folder;
    const std::unique_ptr<QWidget> window = GetParam().make(folder);
    ASSERT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), GetParam().title);
    EXPECT_NE(window->windowTitle(), window->objectName());
    EXPECT_EQ(window->windowTitle(), window->windowTitle().trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTitles,
    testing::Values(TitleCase{"help_window", [](const TestFolder&) { return std::make_unique<THelpWindow>(); },
                              QStringLiteral("Help Window")},
                    TitleCase{"error_report", [](const TestFolder&) { return std::make_unique<TSendErrorPanel>(); },
                              QStringLiteral("Send Error Message")},
                    TitleCase{"contact",
                              [](const TestFolder& folder) {
                                  return std::make_unique<TAddressSlipView>(
                                      nullptr, std::make_unique<TAddressSlip>(folder.file(QStringLiteral("a.adr"))));
                              },
                              QStringLiteral("Contact")},
                    TitleCase{"contact_cell_in_flight",
                              [](const TestFolder&) { return std::make_unique<TMoveCellForm>(); },
                              sApplicationTitle()}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.what); });

} // namespace
