// A first card from nothing, printed ten to an A4 page (FirstCardJourney.h).
// The PDF shows the page as the program draws it, ten cards and their crop
// marks; each card is the card as it renders itself, its typed words too, and
// where the PDF carries text, the words are in it ten times.

#include "FirstCardJourney.h"
#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "tests/support/Screenshots.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTransform>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The least mean difference between the picture and the part of the page at
// the place, moved by up to a pixel each way (where the page's pixels fall).
double DifferenceAt(const QImage& page, const QImage& picture, QRect place) {
    double least = std::numeric_limits<double>::max();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRect part = place.translated(dx, dy);
            if (page.rect().contains(part))
                least = std::min(least, Journey::MeanDifference(page.copy(part), picture));
        }
    return least;
}

} // namespace

TEST(Journey, AFirstCardMadeFromNothingAndPrintedTenToAPage) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed: the printed PDF cannot be read";
    JourneyWorld world;
    const FirstCardOutcome outcome = RunFirstCardJourney([](const QString& name) { User::Shot(name); });
    EXPECT_EQ(outcome.exitCode, 0);
    ASSERT_FALSE(outcome.pdf.isEmpty());
    ASSERT_TRUE(QFile::exists(outcome.pdf)) << outcome.pdf.toStdString();

    // The page at 50 dpi is the one the program draws: ten cards and their
    // crop marks.
    const QImage printed = Journey::RenderPdfPage(pdftoppm, outcome.pdf, world.Outside() + QStringLiteral("/printed"),
                                                  FirstCardOutcome::kSheetDpi);
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(outcome.sheet.isNull());
    EXPECT_NEAR(printed.width(), outcome.sheet.width(), 1);
    EXPECT_NEAR(printed.height(), outcome.sheet.height(), 1);
    const QSize common = printed.size().boundedTo(outcome.sheet.size());
    EXPECT_LT(
        Journey::MeanDifference(printed.copy(QRect(QPoint(), common)), outcome.sheet.copy(QRect(QPoint(), common))),
        6.0);
    printed.save(ScreenshotPath(QStringLiteral("journey-first-card-pdf.png")));

    // At 150 dpi each of the ten cards is the card as it renders itself. Its
    // words, drawn as a picture, are where the card has them: the part of the
    // page there matches them far better than the part a little beside it.
    const QImage fine = Journey::RenderPdfPage(pdftoppm, outcome.pdf, world.Outside() + QStringLiteral("/fine"),
                                               FirstCardOutcome::kCardDpi);
    ASSERT_FALSE(fine.isNull());
    ASSERT_FALSE(outcome.card.isNull());
    ASSERT_EQ(outcome.cardPlaces.size(), 10);
    ASSERT_FALSE(outcome.words.isEmpty());
    const QImage words = outcome.card.copy(outcome.words);
    for (const QRect& place : outcome.cardPlaces) {
        SCOPED_TRACE(QStringLiteral("the card at %1, %2").arg(place.x()).arg(place.y()).toStdString());
        const bool turned = place.size() != outcome.card.size();
        const QImage card = turned ? outcome.card.transformed(QTransform().rotate(90)) : outcome.card;
        EXPECT_LT(DifferenceAt(fine, card, place), 3.0);
        if (turned)
            continue;
        const QRect wordsPlace = outcome.words.translated(place.topLeft());
        const double there = DifferenceAt(fine, words, wordsPlace);
        EXPECT_LT(there, 1.5);
        for (const QPoint beside : {QPoint(5, 0), QPoint(0, 5)})
            EXPECT_LT(2 * there, Journey::MeanDifference(fine.copy(wordsPlace.translated(beside)), words));
    }

    // The crop marks are on the page: where the program's marks lie, the
    // printed page is nearly always nearer the page with marks than without.
    ASSERT_EQ(outcome.marked.size(), outcome.unmarked.size());
    int marks = 0, shown = 0;
    const QSize both = fine.size().boundedTo(outcome.marked.size());
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x) {
            const QRgb mark = outcome.marked.pixel(x, y), none = outcome.unmarked.pixel(x, y);
            if (std::abs(qGray(mark) - qGray(none)) < 96)
                continue;
            ++marks;
            const int printedGray = qGray(fine.pixel(x, y));
            shown += std::abs(printedGray - qGray(mark)) < std::abs(printedGray - qGray(none));
        }
    EXPECT_GT(marks, 100) << "the program draws crop marks";
    EXPECT_GT(shown, marks * 9 / 10) << shown << " of " << marks << " pixels of the marks";

    // Where the PDF carries text, the typed words are in it, ten times each.
    QProcess text;
    text.start(pdftotext, {outcome.pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString said = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    if (!said.isEmpty()) {
        EXPECT_EQ(said.count(outcome.firstWords), 10) << said.toStdString();
        EXPECT_EQ(said.count(outcome.secondWords), 10) << said.toStdString();
    }
}
