#include "EditingSandbox.h"

#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/ResizeController.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/Films.h"

#include <gtest/gtest.h>

namespace {

// The three film classes add nothing to TFilm. They exist as distinct types, so that a
// dynamic_cast can tell which film is open.
class TFirstFilm : public TFilm {
public:
    using TFilm::TFilm;
};
class TPictureEditorDouble : public TFilm {
public:
    using TFilm::TFilm;
};
class TInscriptionEditorDouble : public TFilm {
public:
    using TFilm::TFilm;
};

class CurrentElement : public EditingSandbox {
protected:
    // A red picture of 20 x 10 mm at 10 mm from the left. Only the top varies, which lets a test
    // place two of them without overlap.
    TPictureView* picture(double top = 10) {
        return addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, top, 20, 10);
    }
    // Where the view lies in the tiles' parent.
    QRect inHolder(TElementView* view) const {
        return QRect(view->parentWidget()->mapTo(window->Holder(), view->pos()), view->size());
    }
    // Tiles 0 and 1 stand left and right, 2 and 3 lie above and below. All are 5 pixels thick and
    // reach 5 pixels past the view at both ends, so they overlap in the corners.
    void expectFramed(TElementView* view) {
        const QRect r = inHolder(view);
        ASSERT_NE(CurrentFrameTile(0), nullptr);
        EXPECT_EQ(CurrentFrameTile(0)->geometry(), QRect(r.left() - 5, r.top() - 5, 5, r.height() + 10));
        EXPECT_EQ(CurrentFrameTile(1)->geometry(), QRect(r.left() + r.width(), r.top() - 5, 5, r.height() + 10));
        EXPECT_EQ(CurrentFrameTile(2)->geometry(), QRect(r.left() - 5, r.top() - 5, r.width() + 10, 5));
        EXPECT_EQ(CurrentFrameTile(3)->geometry(), QRect(r.left() - 5, r.top() + r.height(), r.width() + 10, 5));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(CurrentFrameTile(i)->isVisible()) << i;
    }
};

class EditorFilmsInPlay : public CurrentElement {
protected:
    void SetUp() override {
        CurrentElement::SetUp();
        EditorFilms().emplace(QStringLiteral("TPictureElement"), FilmClass<TPictureEditorDouble>());
        EditorFilms().emplace(QStringLiteral("TInscriptionElement"), FilmClass<TInscriptionEditorDouble>());
        host.resize(700, 120);
        FilmList().SetHostPanel(&host);
        // Without transition pauses a film change is complete when the call returns, so the tests
        // can check the current film at once.
        FilmList().SetTransitionPauses(0, 0);
        FilmList().OpenFilm(FilmClass<TFirstFilm>());
    }
    void TearDown() override {
        // The current view is given up first, while the films it may have to close are still
        // there. The list must also let go of the host panel, a member that is destroyed together
        // with the fixture.
        SetCurrentView(nullptr);
        FilmList().CloseAllFilms();
        FilmList().SetHostPanel(nullptr);
        EditorFilms().clear();
        CurrentElement::TearDown();
    }
    TFilmBase* film() const { return FilmList().CurrentFilm(); }
    QWidget host;
};

} // namespace

TEST_F(CurrentElement, TheFrameLiesFivePixelsAroundTheViewAndFollowsZoomAndScrolling) {
    TPictureView* view = picture();
    SetCurrentView(view);
    EXPECT_EQ(GetCurrentView(), view);
    expectFramed(view);
    // At zoom 4 the card is about 1361 pixels wide and no longer fits the 900 pixel window, which
    // is what brings up the scroll bar used next.
    window->SetZoom(4.0);
    expectFramed(view);
    TVelCustomScroller* bar = window->Scroller()->HorizontalScroller();
    ASSERT_TRUE(bar->isVisible());
    const QRect before = CurrentFrameTile(0)->geometry();
    bar->SetPosition(bar->Position() + 40);
    expectFramed(view);
    // Makes sure that scrolling really moved the frame; otherwise the check before it would pass
    // even if nothing had happened.
    EXPECT_NE(CurrentFrameTile(0)->geometry(), before);
    view->Element()->SetBounds(15, 12, 20, 10);
    expectFramed(view);
}

TEST_F(CurrentElement, CornerZonesAreAnEighthOfATileFrom40PixelsCappedAt30) {
    struct Zone {
        int viewHeight, tileLength, zone;
    };
    // A tile is 10 pixels longer than the view. A length of 30 has the minimum zone of 5, 40 / 8
    // is also 5, and 400 / 8 would be 50 but is capped at 30.
    for (const Zone& z : {Zone{20, 30, 5}, Zone{30, 40, 5}, Zone{390, 400, 30}}) {
        TPictureView* view = picture();
        view->Element()->SetBounds(10, 5, 20, PixelsToMm(z.viewHeight, 96));
        ASSERT_EQ(view->height(), z.viewHeight);
        SetCurrentView(view);
        EXPECT_EQ(CurrentFrameTile(0)->Length(), z.tileLength);
        EXPECT_EQ(CurrentFrameTile(0)->CornerZone(), z.zone) << z.viewHeight;
        // In the right tile the zone begins at the top, so its last pixel, zone - 1, still resizes
        // diagonally and the next one only sideways.
        EXPECT_EQ(CurrentFrameTile(1)->CursorAt(QPoint(2, z.zone - 1)), Qt::SizeBDiagCursor);
        EXPECT_EQ(CurrentFrameTile(1)->CursorAt(QPoint(2, z.zone)), Qt::SizeHorCursor);
    }
}

// Hiding is counted, so nested callers need not know of each other: after two hides the first show
// changes nothing and the second brings the frame back.
TEST_F(CurrentElement, HidesNestAndEachShowUndoesOne) {
    TPictureView* view = picture();
    SetCurrentView(view);
    HideCurrentFrame();
    HideCurrentFrame();
    ShowCurrentFrame();
    EXPECT_FALSE(CurrentFrameTile(0)->isVisible());
    ShowCurrentFrame();
    EXPECT_EQ(CurrentFrameCounter(), 0);
    expectFramed(view);
}

TEST_F(CurrentElement, ADeletedCurrentElementIsNoLongerCurrent) {
    TPictureView* view = picture();
    SetCurrentView(view);
    card->DeleteChild(view->Element());
    settle();
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_FALSE(CurrentFrameTile(0)->isVisible());
    SetCurrentView(picture());
    EXPECT_NE(GetCurrentView(), nullptr);
}

TEST_F(EditorFilmsInPlay, TheEditorFilmFollowsTheCurrentElementsClass) {
    TPictureView* first = picture(5);
    TPictureView* second = picture(25);
    TInscriptionView* text = addInscription(QStringLiteral("Hello"), 40, 10, 30, 10);

    SetCurrentView(first);
    TFilmBase* editor = film();
    EXPECT_NE(dynamic_cast<TPictureEditorDouble*>(editor), nullptr);
    // The editor is opened on top of the first film, which stays beneath it to return to.
    EXPECT_NE(dynamic_cast<TFirstFilm*>(editor->PreviousFilm()), nullptr);
    SetCurrentView(second);
    EXPECT_EQ(film(), editor) << "another picture keeps the picture editor";
    SetCurrentView(text);
    EXPECT_NE(dynamic_cast<TInscriptionEditorDouble*>(film()), nullptr);
    // A widget has the focus only in an active window, so the check is waived where the test
    // window could not be activated.
    EXPECT_TRUE(text->hasFocus() || !area->isActiveWindow());

    // The user closed the editor: the current element again re-opens it.
    FilmList().PopToFirstFilm();
    SetCurrentView(text);
    EXPECT_NE(dynamic_cast<TInscriptionEditorDouble*>(film()), nullptr);
    TFilmBase* open = film();
    SetCurrentView(text);
    EXPECT_EQ(film(), open) << "an open editor is only refocused";

    SetCurrentView(nullptr);
    EXPECT_NE(dynamic_cast<TFirstFilm*>(film()), nullptr);
    EXPECT_FALSE(CurrentFrameTile(0)->isVisible());
}

TEST_F(EditorFilmsInPlay, AnElementClassWithoutAnEditorIsAnInvariantFailure) {
    EditorFilms().erase(QStringLiteral("TPictureElement"));
    // The failure comes before anything is changed. The hide counter stays at zero and no view
    // becomes current, so the frame is not left hidden for good.
    EXPECT_THROW(SetCurrentView(picture()), EAssertionFailed);
    EXPECT_EQ(CurrentFrameCounter(), 0) << "nothing changed";
    EXPECT_EQ(GetCurrentView(), nullptr);
}
