// A return: a card made at the first start, the program closed and started
// again, the card opened from the recent works, changed, quick-saved,
// changed again and the saved variant loaded back; each state is what the
// user left, also after the next start.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "foundation/controls/VelImgBtn.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/cardwindow/AdditionalPanel.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/quickload/QuickLoad.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// What the user sees of the card's background.
struct Look {
    bool colorOn = false;
    TColor color = 0;
    bool pictureOn = false;
    QString picture; // the file name of the background picture

    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "colour " << (look.colorOn ? "on " : "off ") << std::hex << look.color << std::dec << ", picture "
               << (look.pictureOn ? "on " : "off ") << look.picture.toStdString();
}

Look LookOf(const TCard* card) {
    if (!card)
        return {};
    return {card->ColorEnabled(), card->Color(), card->BackgroundEnabled(),
            QFileInfo(card->GetBackgroundPicturePath()).fileName()};
}

TCard* CurrentCard() {
    return CardsList().CurrentCard();
}

// Opens the most recent work from the start panel; it shows in Step III,
// whose help window the user closes.
bool OpenMostRecentWork(const QString& name) {
    QWidget* panel = Journey::StartPanel();
    if (!panel || !User::Click(User::Find(QStringLiteral("open_recent_work1_button"), panel)))
        return false;
    if (!User::WaitFor([] { return CurrentCard() && MainPanel() && MainPanel()->CurrentStep() == 3; })) {
        ADD_FAILURE() << "the recent work did not open";
        return false;
    }
    EXPECT_EQ(CurrentCard()->Name(), name);
    return Journey::CloseExpectedStepHelp();
}

// The extra features of the current card's window, opened.
QWidget* SidePanel() {
    auto* panel = User::Find<TAdditionalPanel>(QStringLiteral("TAdditionalPanel"), MainPanel());
    // Closed, the panel shows its header with the open button on top.
    if (panel && !panel->IsOpen()) {
        User::Click(User::Find(QStringLiteral("open_button"), panel));
        User::WaitFor([&] { return panel->IsOpen(); });
    }
    return panel;
}

} // namespace

TEST(Journey, AReturnToAWorkThroughItsRecentWorkAndItsSavedVariant) {
    JourneyWorld world;
    Look made;
    // The first start: a new business card, its background filled with a
    // colour chosen on the palette.
    const int first = RunProgram([&] {
        ASSERT_TRUE(Journey::FirstStartWithANewBusinessCard());
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step2_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("background_color_panel"))));
        QWidget* palette = User::Find(QStringLiteral("palette"));
        ASSERT_TRUE(palette);
        ASSERT_TRUE(User::Click(palette, QPoint(palette->width() / 3, palette->height() / 3)));
        ASSERT_TRUE(User::Click(MainPanel()->ReturnButton()));
        if (!CurrentCard()->ColorEnabled()) {
            ASSERT_TRUE(User::Click(User::Find(QStringLiteral("show_color_switch"))));
        }
        made = LookOf(CurrentCard());
        EXPECT_TRUE(made.colorOn);
        EXPECT_NE(made.color, TColor(0xffffff));
        User::Shot(QStringLiteral("return-made"));
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(made.colorOn);

    Look saved;
    const int second = RunProgram([&] {
        // The card is as the user left it.
        ASSERT_TRUE(OpenMostRecentWork(QStringLiteral("Business Card")));
        TCard* card = CurrentCard();
        EXPECT_EQ(LookOf(card), made);
        User::Picture(QStringLiteral("step3-card"));

        // Changed: a background picture from the gallery.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step2_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("select_background_button"))));
        ASSERT_TRUE(
            User::WaitFor([] { return GalleryController() && !Journey::GridNames(GalleryController()).isEmpty(); }));
        // The first picture: the grid shows it without scrolling.
        const QString chosen = Journey::GridNames(GalleryController()).constFirst();
        ASSERT_TRUE(User::DoubleClick(Journey::GridCell(GalleryController(), chosen)));
        ASSERT_TRUE(User::WaitFor([&] { return card->BackgroundEnabled(); }));
        saved = LookOf(card);
        EXPECT_FALSE(saved.picture.isEmpty());
        if (GalleryPanel()) {
            ASSERT_TRUE(User::Click(GalleryPanel()->candle_button));
        }
        ASSERT_TRUE(User::WaitFor([] { return !GalleryPanel(); }));

        // Quick-saved from the card window's extra features.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step3_button"))));
        QWidget* side = SidePanel();
        ASSERT_TRUE(side);
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("quick_save_button"), side)));
        const QString saves = GetCardRootFolder(card) + QStringLiteral("/Saves");
        EXPECT_EQ(QDir(saves).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

        // Changed again: the picture off, another colour.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step2_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("show_wallpaper_switch"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("background_color_panel"))));
        QWidget* palette = User::Find(QStringLiteral("palette"));
        ASSERT_TRUE(palette);
        ASSERT_TRUE(User::Click(palette, QPoint(palette->width() * 3 / 4, palette->height() / 2)));
        ASSERT_TRUE(User::Click(MainPanel()->ReturnButton()));
        const Look changed = LookOf(card);
        EXPECT_FALSE(changed.pictureOn);
        EXPECT_NE(changed.color, saved.color);
        User::Shot(QStringLiteral("return-changed-again"));

        // The variant loaded back from the quick-load window.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step3_button"))));
        side = SidePanel();
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("quick_load_button"), side)));
        ASSERT_TRUE(User::WaitFor([] { return QuickLoadController() && QuickLoadController()->Window(); }));
        TQuickLoadPanel* quickLoad = QuickLoadController()->Window();
        TCommonHandler* variants = QuickLoadController()->Controller();
        ASSERT_TRUE(User::WaitFor([&] { return Journey::GridNames(variants).size() == 1; }))
            << Journey::GridNames(variants).join(", ").toStdString();
        User::Shot(QStringLiteral("return-quick-load"));
        ASSERT_TRUE(User::Click(Journey::GridCell(variants, Journey::GridNames(variants).constFirst())));
        ASSERT_TRUE(User::Click(quickLoad->load_button));
        EXPECT_TRUE(User::WaitFor([&] { return LookOf(CurrentCard()) == saved; })) << LookOf(CurrentCard());
        User::Shot(QStringLiteral("return-variant-loaded"));
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(second, 0);

    // The next start finds the card as the variant left it.
    const int third = RunProgram([&] {
        ASSERT_TRUE(OpenMostRecentWork(QStringLiteral("Business Card")));
        EXPECT_EQ(LookOf(CurrentCard()), saved);
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(third, 0);
}
