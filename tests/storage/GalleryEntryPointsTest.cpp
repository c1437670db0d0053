// The gallery's entry points: films open it with their callbacks, the default
// placement stands in, a closing film hands the gallery back, and an unbound
// gallery opens nothing.

#include "tests/support/StorageSandbox.h"
#include "platform/Errors.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace {

class GalleryEntryPoints : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        m_store = m_root.mkdir("store");
        m_root.mkdir("store/Pictures");
        m_root.write("store/Pictures/a.png", "x");
        m_root.write("store/Pictures/b.txt", "x");
        TGalleryBinding& binding = GalleryBinding();
        // This captures the fixture, so the binding has to be emptied before the fixture goes;
        // TearDown does that.
        binding.storageRoot = [this] { return m_store; };
        binding.mainTop = [] { return 0; };
        binding.cardAreaHeight = [] { return 500; };
        binding.workArea = [] { return QRect(0, 0, 1024, 700); };
    }
    // The order matters: the gallery is closed and deferred deletions are carried out while the
    // binding is still filled, and the binding is cleared after that. The default placement is
    // dropped because it points at m_step3, a member of the fixture.
    void TearDown() override {
        CloseGallery();
        SetDefaultGalleryPlacement(nullptr, {}, {}, {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GalleryBinding() = {};
        StorageSandbox::TearDown();
    }
    // Accepts paths by their ending and takes every open request, counting it when a counter is
    // given. The suffix is kept as a bare pointer, so it must be a literal or something else that
    // outlives the callbacks.
    static TGridCallbacks Accepting(const char* suffix, int* opened = nullptr) {
        TGridCallbacks callbacks;
        callbacks.AcceptItem = [suffix](const QString& path) { return path.endsWith(QLatin1String(suffix)); };
        callbacks.OpenItem = [opened](const QString&, bool& handled) {
            handled = true;
            if (opened)
                ++*opened;
        };
        return callbacks;
    }
    static QStringList Shown() {
        QStringList names;
        for (const auto& entry : GalleryController()->GridHandler()->Entries())
            names << entry->name;
        return names;
    }
    QString m_store;
    QObject m_step3, m_step2;
};

} // namespace

TEST_F(GalleryEntryPoints, AFilmsCallbacksDecideWhatShowsAndTheDefaultPlacementStandsIn) {
    SetDefaultGalleryPlacement(&m_step3, "Drag a text here", {}, Accepting(".txt"));
    // No callbacks at the first opening: the default placement's, with its caption.
    OpenGallery(&m_step2, {}, {}, m_store + "/Pictures", {});
    EXPECT_EQ(GalleryCurrentFolder(), m_store + "/Pictures");
    EXPECT_EQ(Shown(), QStringList({"b.txt"}));
    // m_step2 asked for the gallery, but the owner is the film whose callbacks are in use.
    EXPECT_EQ(GalleryController()->ownerFilm, &m_step3);
    EXPECT_EQ(GalleryCaption(), "Drag a text here");

    // Open again for another film: the folder stays, the callbacks and the caption change.
    int opened = 0;
    OpenGallery(&m_step2, "Choose Card Template", {}, m_store, Accepting(".png", &opened));
    EXPECT_EQ(GalleryCurrentFolder(), m_store + "/Pictures");
    EXPECT_EQ(Shown(), QStringList({"a.png"}));
    // The caption stands over the grid, which starts below it.
    TGalleryPanel* panel = GalleryPanel();
    EXPECT_EQ(GalleryCaption(), "Choose Card Template");
    EXPECT_EQ(panel->caption_label->text(), "Choose Card Template");
    EXPECT_TRUE(panel->caption_label->isVisibleTo(panel));
    EXPECT_EQ(panel->caption_label->geometry().top(), panel->WorkArea().top());
    // The bottom of a QRect is its last row, top + height - 1, so the grid starts one below it and
    // leaves no gap.
    EXPECT_EQ(panel->files_grid->y(), panel->caption_label->geometry().bottom() + 1);
    EXPECT_EQ(panel->files_grid->geometry().bottom(), panel->WorkArea().bottom());
    GalleryController()->GridHandler()->SelectName("a.png");
    GalleryController()->GridHandler()->OpenSelected();
    EXPECT_EQ(opened, 1);

    // Closing that film hands the gallery back to the default placement.
    GalleryFilmClosed(&m_step2);
    EXPECT_EQ(GalleryController()->ownerFilm, &m_step3);
    EXPECT_EQ(Shown(), QStringList({"b.txt"}));
    EXPECT_EQ(GalleryCaption(), "Drag a text here");
    // Without a default placement the gallery asks nothing and the grid takes the caption's place.
    SetDefaultGalleryPlacement(nullptr, {}, {}, {});
    OpenGallery(&m_step2, "Choose Card Template", {}, m_store, Accepting(".png"));
    GalleryFilmClosed(&m_step2);
    // With the default placement gone there is no filter left, so b.txt is listed as well.
    EXPECT_EQ(Shown(), QStringList({"a.png", "b.txt"}));
    EXPECT_TRUE(GalleryCaption().isEmpty());
    EXPECT_FALSE(panel->caption_label->isVisibleTo(panel));
    EXPECT_EQ(panel->files_grid->y(), panel->WorkArea().top());
    EXPECT_TRUE(PointInGallery(GalleryPanel()->geometry().center()));
    CloseGallery();
    // Deferred deletions are carried out first, so that the two questions below are asked with the
    // gallery gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PointInGallery(QPoint(1000, 100)));
    EXPECT_TRUE(GalleryCurrentFolder().isEmpty());
}

TEST_F(GalleryEntryPoints, AnUnboundGalleryRaisesAndOpensNothing) {
    // SetUp has filled four functions of the binding; taking one away is enough to have the
    // opening refused.
    GalleryBinding().mainTop = nullptr;
    EXPECT_THROW(OpenGallery(&m_step2, {}, {}, m_store, {}), EAssertionFailed);
    EXPECT_FALSE(GalleryPanel());
}

TEST_F(GalleryEntryPoints, AStoredPlaceOffTheScreenIsPulledBackSoThirtyPixelsShow) {
    const QRect area(0, 0, 1024, 700);
    // Far off to the right and below, the corner is pulled to 1024 - 30 = 994 and 700 - 30 = 670,
    // which leaves a strip of 30 pixels on each axis.
    EXPECT_EQ(TGalleryFrame::KeepOnWorkArea(QRect(5000, 3000, 313, 400), area, QSize(313, 265)).topLeft(),
              QPoint(1024 - 30, 700 - 30));
    // Off to the top left, the width 200 grows to the minimum 313, while the height 400 is above
    // its minimum 265 and stays. 30 pixels remain inside on each axis, which puts the corner at
    // (-283, -370).
    EXPECT_EQ(TGalleryFrame::KeepOnWorkArea(QRect(-900, -900, 200, 400), area, QSize(313, 265)),
              QRect(30 - 313, 30 - 400, 313, 400));
    // The tree window never gets narrower than its minimum.
    EXPECT_EQ(TGalleryFrame::GripLeft(QRect(100, 0, 190, 300), QPoint(60, 0), QSize(187, 187)).width(), 190);
}

TEST_F(GalleryEntryPoints, ADefaultPlaceMovesOffTheMainWindowsTitleButtonsWhereTheScreenHasRoom) {
    // The buttons cover x 940 to 1019 and y 8 to 37. A window at x 967 overlaps them, so it goes
    // below, to 8 + 30 = 38. With a height of 420 there is no room for 38 + 400, and it moves left
    // to 940 - 313 = 627. In the fourth case that would be 300 - 313, outside the area, so the
    // place is kept.
    const QRect buttons(940, 8, 80, 30);
    struct Case {
        const char* what;
        QRect area, buttons, place, expected;
    } cases[] = {
        {"clear of the buttons: kept", QRect(0, 0, 1600, 1000), buttons, QRect(1287, 0, 313, 400),
         QRect(1287, 0, 313, 400)},
        {"over them: below", QRect(0, 0, 1280, 1000), buttons, QRect(967, 0, 313, 400), QRect(967, 38, 313, 400)},
        {"no room below: beside", QRect(0, 0, 1280, 420), buttons, QRect(967, 0, 313, 400), QRect(627, 0, 313, 400)},
        {"no room at all: kept", QRect(0, 0, 500, 420), QRect(300, 8, 80, 30), QRect(187, 0, 313, 400),
         QRect(187, 0, 313, 400)},
        {"no buttons: kept", QRect(0, 0, 1280, 1000), QRect(), QRect(967, 0, 313, 400), QRect(967, 0, 313, 400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGalleryFrame::KeepClearOf(c.place, c.buttons, c.area), c.expected) << c.what;
}
