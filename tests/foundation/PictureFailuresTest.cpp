// Drawing goes on past the failures a picture may meet and stops at a fault.

#include "foundation/controls/PictureFailures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// name has two uses: PrintTo shows it in failure messages, and the suite's name generator makes it
// the test's suffix, so it must be unique and hold just letters, digits and underscores.
struct Failure {
    const char* name;
    std::function<void()> raise;
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class PictureFailureTest : public testing::TestWithParam<Failure> {};

// finished is set after raise(), so it stays false only if the exception leaves the callable at
// once. The false answer then shows that the helper caught it.
TEST_P(PictureFailureTest, CutsTheDrawingShort) {
    bool finished = false;
    EXPECT_FALSE(DrawDespitePictureFailures([&] {
        GetParam().raise();
        finished = true;
    }));
    EXPECT_FALSE(finished);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFailureTest,
    testing::Values(Failure{"undecodable", [] { throw EInvalidGraphic(QStringLiteral("bad")); }},
                    Failure{"out_of_memory", [] { throw EOutOfMemory(QStringLiteral("big")); }},
                    Failure{"unreadable_file", [] { throw EFOpenError(QStringLiteral("gone")); }},
                    Failure{"bad_alloc", [] { throw std::bad_alloc(); }}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST(DrawDespitePictureFailures, FinishedDrawingAnswersTrue) {
    int drawn = 0;
    EXPECT_TRUE(DrawDespitePictureFailures([&] { ++drawn; }));
    EXPECT_EQ(drawn, 1);
}

TEST(DrawDespitePictureFailures, ABrokenCheckTravelsOn) {
    // These two types must pass through the helper unchanged. Widening what it catches, to every
    // exception for instance, would turn them into a plain false and fail here.
    EXPECT_THROW(DrawDespitePictureFailures([] { throw EAssertionFailed(QStringLiteral("broken")); }),
                 EAssertionFailed);
    EXPECT_THROW(DrawDespitePictureFailures([] { throw EConvertError(QStringLiteral("other")); }), EConvertError);
}

} // namespace
