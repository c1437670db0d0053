// From a template to paper: a new project from a shipped business-card
// template, ten copies on an A4 page in Step V, printed in Step VI to the PDF
// printer with crop marks, and the page and the card saved for a print shop.
// The PDF, rendered by pdftoppm, shows the page as the program draws it; the
// print-shop files, opened again, have the pixel size and resolution asked for.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "model/Card.h"
#include "model/CardsList.h"
#include "tests/support/Screenshots.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(Journey, ATemplateTenToAnA4PagePrintedAndPreparedForAPrintShop) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the printed PDF cannot be looked at";
    JourneyWorld world;
    // A fixed day, so that the print-shop folder's name and the pictures of
    // the panel are the same from run to run.
    const QByteArray clock = qgetenv("BRINDLE_CLOCK");
    qputenv("BRINDLE_CLOCK", "2026-03-02T10:00:00");
    const auto putClockBack = qScopeGuard([&] { qputenv("BRINDLE_CLOCK", clock); });
    QString pdf;
    QImage expectedSheet;
    const int run = RunProgram([&] {
        TCard* card = Journey::FirstStartWithANewBusinessCard();
        ASSERT_TRUE(card);

        // Step I: a shipped template, from the gallery's business cards.
        ASSERT_FALSE(Journey::ChooseFirstTemplate(card, QStringLiteral("step1-templates")).isEmpty());

        // Step V: ten copies on an A4 page.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step5_button"))));
        ASSERT_TRUE(Journey::TenCopiesOnAnA4Page());
        User::Picture(QStringLiteral("step5-page-setup"));

        // Step VI: printed to the PDF printer with crop marks.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step6_button"))));
        QWidget* marks = User::Find(QStringLiteral("draw_markers_button"));
        ASSERT_TRUE(marks);
        User::Picture(QStringLiteral("step6-printing"));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("print_button"))));
        const QString said = Journey::TakeMessage();
        const QRegularExpressionMatch file = QRegularExpression(QStringLiteral("\"(.+\\.pdf)\"")).match(said);
        ASSERT_TRUE(file.hasMatch()) << said.toStdString();
        pdf = file.captured(1);
        expectedSheet = TMakeUpImages(*GetMakeUp(), 50).RenderPage(0, true).ToQImage();

        // The print shop: the page as a whole as TIFF at 300 dpi, then each
        // card as JPEG.
        ASSERT_FALSE(
            Journey::SavePageForPrintShopAsTiff(world.Desktop(), QStringLiteral("step6-print-shop")).isEmpty());

        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("save_each_card_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("jpeg_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("apply_button"))));
        Journey::TakeMessage();
        const QStringList jpegs = Journey::FilesIn(world.Desktop(), QStringLiteral(".jpg"));
        ASSERT_EQ(jpegs.size(), 1);
        const QImage cardPicture(jpegs.first());
        // The card's own size at 300 dpi.
        EXPECT_NEAR(cardPicture.width(), card->Width() / 25.4 * 300, 1);
        EXPECT_NEAR(cardPicture.height(), card->Height() / 25.4 * 300, 1);
        EXPECT_NEAR(cardPicture.dotsPerMeterX(), 11811, 1);
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(run, 0);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();

    // The PDF at 50 dpi is the page the program draws at 50 dpi: the cards
    // where they belong and the crop marks beside them.
    const QImage printed =
        Journey::RenderPdfPage(pdftoppm, pdf, world.Outside() + QStringLiteral("/printed"), 50);
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(expectedSheet.isNull());
    EXPECT_NEAR(printed.width(), expectedSheet.width(), 1);
    EXPECT_NEAR(printed.height(), expectedSheet.height(), 1);
    const QSize common = printed.size().boundedTo(expectedSheet.size());
    const QImage printedPart = printed.copy(QRect(QPoint(), common));
    const QImage expectedPart = expectedSheet.copy(QRect(QPoint(), common));
    EXPECT_LT(Journey::MeanDifference(printedPart, expectedPart), 6.0);
    // It is no blank page: the cards cover much of it.
    QImage white(common, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_GT(Journey::MeanDifference(printedPart, white), 10.0);
    printed.save(ScreenshotPath(QStringLiteral("journey-print-pdf.png")));
}
