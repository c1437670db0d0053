// Pictures of Steps I and II and of the colour films in the workbench, saved
// to the build folder (screenshots/) to be looked at; and the eyedropper,
// which reads the real screen, on a real X11 display (under xvfb-run with
// QT_QPA_PLATFORM=xcb; skipped elsewhere).

#include "StepsFixture.h"

#include "workbench/steps/StandardSize.h"
#include "workbench/steps/Mosaic.h"
#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/SelectColor2.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test opens the same card, drives the films to one state and saves what the workbench then
// looks like. The picture is the main panel grabbed as a widget, not the screen read back, so
// these tests need no X11 display.
class StepShots : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        standInGallery();
    }
    TCard* designedCard() {
        TCard* card = openCardInStep(1, QStringLiteral("Harbour Cafe"));
        card->SetColor(RGBColor(243, 227, 195));
        return card;
    }
    void shoot(const QString& name) {
        settle();
        const QString path = ScreenshotPath(name);
        // An earlier run's picture goes first; otherwise the existence check below could pass on a
        // stale file.
        QFile::remove(path);
        ASSERT_TRUE(MainPanel()->grab().toImage().save(path));
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    }
};

TEST_F(StepShots, Step1WithTheNewWorksPanel) {
    // The workbench as high as the work area of a common screen 768 pixels
    // high, and the gallery there: Step I as a user sees it.
    SetDesktopWorkAreaProvider([] { return TRect(0, 0, 1024, 728); });
    designedCard();
    auto* panel = MainPanel()->findChild<QWidget*>(QStringLiteral("new_works_buttons_panel"));
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"create_bcard_button", "create_badge_button", "create_pass_button"}) {
        auto* button = panel->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        // The visible region leaves out what parents clip away or siblings cover, so a button cut
        // off at an edge gives a smaller rectangle than its own.
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name << " is shown whole";
    }
    for (QWidget* scroller : panel->findChildren<TVelCustomScroller*>())
        EXPECT_FALSE(scroller->isVisible());
    EXPECT_TRUE(Step1Film()->ChooseTemplateButton()->isEnabled());
    shoot(QStringLiteral("step1-new-works.png"));
}

TEST_F(StepShots, TheStandardSizesFilm) {
    designedCard();
    OpenStandardSizeFilm();
    shoot(QStringLiteral("step1-standard-sizes.png"));
}

TEST_F(StepShots, Step2AndItsSubFilms) {
    TCard* card = designedCard();
    ShowStep(2);
    card->SetTileWidth(20);
    card->SetTileHeight(10);
    // The tile size was set on the card directly, past the film's controls, so the film is told to
    // read the card again before the picture.
    Step2Film()->UpdateFilm();
    shoot(QStringLiteral("step2.png"));
    OpenMosaicSettingsFilm();
    shoot(QStringLiteral("step2-mosaic.png"));
    // The mosaic film goes first, so the colours film opens from Step II and not on top of it.
    FilmList().PopFilm();
    OpenBackgroundColorsFilm();
    shoot(QStringLiteral("step2-colors.png"));
}

TEST_F(StepShots, BothColorFilms) {
    designedCard();
    ShowStep(2);
    Step2Film()->ColorPanelClick();
    shoot(QStringLiteral("color-film.png"));
    auto* film = dynamic_cast<TStep3_0_3__SelectColorPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(film);
    film->AuxToolsButton()->Click();
    ASSERT_TRUE(dynamic_cast<TStep3_0_3_1__SelectColor2Panel*>(FilmList().CurrentFilm()));
    shoot(QStringLiteral("color-extra-tools.png"));
}

// A window of one colour on the screen, and a film holder.
class ColorPickOnX11 : public MainWorkbenchSandbox {
protected:
    void SetUp() override {
        // The skip returns before the base SetUp has run. GoogleTest still calls TearDown after a
        // skip, so TearDown makes the same platform check and leaves the base alone too.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X11 display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        MainWorkbenchSandbox::SetUp();
        patch.setWindowFlag(Qt::FramelessWindowHint);
        patch.setAutoFillBackground(true);
        QPalette palette = patch.palette();
        palette.setColor(QPalette::Window, QColor(10, 20, 30));
        patch.setPalette(palette);
        patch.setGeometry(300, 300, 120, 120);
        patch.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&patch));
        const QPoint middle = patch.mapToGlobal(QPoint(60, 60));
        // An exposed window may not have its pixels on the display yet, so the screen is grabbed
        // until the middle of the patch has its colour. Without this the eyedropper could read
        // whatever was there before.
        const QImage shown =
            GrabScreenWhen([&](const QImage& shot) { return ScreenPixel(shot, middle) == qRgb(10, 20, 30); });
        ASSERT_EQ(ScreenPixel(shown, middle), qRgb(10, 20, 30)) << "the patch never showed on the screen";
        holder.resize(700, 120);
        FilmList().SetHostPanel(&holder);
        FilmList().Open<TFilm>();
    }
    void TearDown() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        // The films close while their host panel is still set; only then is the host taken away,
        // before the holder is destroyed with the fixture.
        FilmList().CloseAllFilms();
        FilmList().SetHostPanel(nullptr);
        MainWorkbenchSandbox::TearDown();
    }
    // The event goes straight to the target, but its global position is the middle of the patch,
    // (360, 360) when the window stands at (300, 300). The local position is worked out from that
    // and may lie outside the target, as it does under a mouse capture.
    void mouse(QWidget* target, QEvent::Type type) {
        const QPoint global = patch.mapToGlobal(QPoint(60, 60));
        QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    // Collects each applied colour in order, so a test can check how often a colour was applied as
    // well as which one.
    TSetColorCallback recorder() {
        return [this](TColor c) { applied.push_back(c); };
    }

    QWidget patch;
    QWidget holder;
    std::vector<TColor> applied;
};

TEST_F(ColorPickOnX11, TheColorFilmPicksAtTheRelease) {
    TStep3_0_3__SelectColorPanel* film = OpenColorFilm(recorder(), [] { return clWhite; });
    film->PickerButton()->Click();
    film->PickerButton()->Click(); // a second click starts no second capture
    EXPECT_TRUE(film->Picking());
    mouse(film->FilmBase(), QEvent::MouseMove);
    // A TColor keeps red in the lowest byte: the patch's red 10, green 20 and blue 30 are 0x0A,
    // 0x14 and 0x1E, which gives 0x1E140A.
    EXPECT_EQ(film->CurrentColor(), TColor(0x1E140A));
    mouse(film->FilmBase(), QEvent::MouseButtonPress);
    EXPECT_TRUE(applied.empty());
    mouse(film->FilmBase(), QEvent::MouseButtonRelease);
    EXPECT_EQ(applied, std::vector<TColor>{0x1E140A});
    EXPECT_FALSE(film->Picking());
    // A grab left behind would keep sending the mouse to the film after the pick is over.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ColorPickOnX11, TheExtraToolsPickAtThePress) {
    TStep3_0_3_1__SelectColor2Panel* film = OpenColorExtraTools(recorder(), [] { return clWhite; });
    film->PickerButton()->Click();
    mouse(film->FilmBase(), QEvent::MouseButtonPress);
    EXPECT_EQ(applied, std::vector<TColor>{0x1E140A});
    mouse(film->FilmBase(), QEvent::MouseButtonRelease);
    // The release ends the pick but must not apply the colour a second time.
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_FALSE(film->Picking());
}

} // namespace
