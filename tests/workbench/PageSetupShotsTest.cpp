// Pictures of Steps V and VI in the workbench, saved to the build folder
// (screenshots/) to be looked at: Step V with two cards on two pages, the
// printer film, Step VI and the print-shop panel. Drawn offscreen, and on a
// real X11 display when the tests run under xvfb-run with QT_QPA_PLATFORM=xcb.

#include "PageSetupFixture.h"

#include "model/CardThumbnail.h"
#include "tests/support/Screenshots.h"
#include "workbench/pagesetup/PrinterSetup.h"
#include "workbench/pagesetup/SaveForPress.h"
#include "workbench/pagesetup/Step5.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class PageSetupShots : public PageSetupInWorkbench {
protected:
    QString colouredCard(const QString& name, TColor color) {
        const QString folder = storedCard(name, 85, 55);
        std::unique_ptr<TCard> card = LoadCard(folder);
        card->SetColor(color);
        card->SetColorEnabled(true);
        SaveElement(card.get());
        RenderCardThumbnail(*card, 96);
        return folder;
    }
    void shoot(const QString& name) {
        settle();
        const QString path = ScreenshotPath(name);
        QFile::remove(path);
        ASSERT_TRUE(MainPanel()->grab().toImage().save(path));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
};

TEST_F(PageSetupShots, StepsFiveAndSix) {
    const QString bakery = colouredCard("Morning Bakery", RGBColor(214, 120, 60));
    OpenRecentWork(colouredCard("Harbour Tours", RGBColor(60, 120, 190)));
    MainPanel()->ShowStep5();
    TMakeUp* makeUp = GetMakeUp();
    ASSERT_NE(makeUp, nullptr);
    makeUp->AddCard(ReadMakeUpCardInfo(bakery).value());
    ASSERT_EQ(makeUp->Jobs().Count(), 2);
    makeUp->SetQuantity(makeUp->Jobs().GetFolder(1), 12);
    ASSERT_EQ(makeUp->PageCount(), 2);
    shoot(QStringLiteral("step5-two-cards-two-pages.png"));

    OpenPrinterSetupFilm();
    shoot(QStringLiteral("step5-printer-film.png"));

    MainPanel()->ShowStep6();
    shoot(QStringLiteral("step6.png"));
    ShowSaveForPress();
    shoot(QStringLiteral("step6-print-shop.png"));
}

} // namespace
