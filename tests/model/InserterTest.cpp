/*
 * Runs the inserter on a card view with real mouse drags and checks the element it creates, the
 * view made for it and the state it leaves behind. StartInserter puts a controller on top of the
 * window and lets the mouse through the existing views; a drag, a click, Escape or closing the
 * window ends the insert. A hook notes the views created meanwhile, so a test can tell that one
 * insert made one view.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/Inserter.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/Films.h"

#include <gtest/gtest.h>

namespace {

// Two film types that differ in nothing but their type, so that a dynamic_cast on the current film
// tells which of them is showing.
class TBaseFilm : public TFilm {
public:
    using TFilm::TFilm;
};
class TInsertFilm : public TFilm {
public:
    using TFilm::TFilm;
};

class Inserting : public EditingSandbox {
protected:
    void SetUp() override {
        EditingSandbox::SetUp();
        // The hook is global and captures the fixture, so TearDown takes it out before the sandbox
        // is torn down.
        SetViewCreatedHook([this](QObject*, TElementView* view) { created << view; }, nullptr);
    }
    void TearDown() override {
        SetViewCreatedHook({}, nullptr);
        EditingSandbox::TearDown();
    }
    TCardView* cardView() const { return window->CardView(); }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(cardView(), Qt::LeftButton, {}, from);
        QTest::mouseMove(cardView(), to);
        // Sent besides QTest's own move because this one is sure to carry the left button as held.
        QMouseEvent move(QEvent::MouseMove, to, cardView()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(cardView(), &move);
        QTest::mouseRelease(cardView(), Qt::LeftButton, {}, to);
    }
    QList<TElementView*> created;
};

} // namespace

TEST_F(Inserting, ADragCreatesAnInscriptionOverTheRectangleInTheCurrentLayer) {
    card->AddLayer();
    TPictureView* below = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    // The picture's view went through the hook too; clearing leaves only what the insert creates.
    created.clear();
    StartInserter(cardView(), kInscriptionClassName);
    EXPECT_FALSE(below->isEnabled()) << "the views let the mouse through";
    EXPECT_EQ(cardView()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window->TopController(), CurrentInserter());

    const int children = card->ChildCount();
    // Dragged from the bottom right to the top left, so the corners must be put in order: left 50,
    // top 40, 100 pixels wide and 60 high.
    drag(QPoint(150, 100), QPoint(50, 40));
    ASSERT_EQ(card->ChildCount(), children + 1);
    TElement* inserted = card->GetChild(card->ChildCount() - 1);
    EXPECT_EQ(inserted->ClassName(), kInscriptionClassName);
    EXPECT_EQ(inserted->Layer()->Index(), window->CurrentLayerIndex());
    EXPECT_DOUBLE_EQ(inserted->Left(), PixelsToMm(50, 96));
    EXPECT_DOUBLE_EQ(inserted->Top(), PixelsToMm(40, 96));
    EXPECT_DOUBLE_EQ(inserted->Width(), PixelsToMm(100, 96));
    EXPECT_NEAR(inserted->Height(), PixelsToMm(60, 96), 1e-9);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.front()->Element(), inserted);
    EXPECT_NE(qobject_cast<TInscriptionView*>(created.front()), nullptr);

    // One insert per start: after the release the controller is off the window, the views take the
    // mouse again and the card view has no cursor of its own.
    EXPECT_FALSE(CurrentInserter()->Active());
    EXPECT_NE(window->TopController(), CurrentInserter());
    EXPECT_TRUE(below->isEnabled());
    EXPECT_FALSE(cardView()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(Inserting, ASmallRectangleGrowsToTheMinimumFromItsPressCornerAndAClickInsertsNothing) {
    const int children = card->ChildCount();
    StartInserter(cardView(), kInscriptionClassName);
    QTest::mouseClick(cardView(), Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(card->ChildCount(), children);
    EXPECT_FALSE(CurrentInserter()->Active());
    EXPECT_TRUE(created.isEmpty());

    // Pressed at the bottom right, 2 x 2 pixels: 1 x 1 mm up and left of it.
    StartInserter(cardView(), kInscriptionClassName);
    // Two pixels are about 0.53 mm at 96 pixels per inch, under the minimum of 1 mm. The press
    // corner stays fixed, so the right and bottom edges remain at pixel 102.
    drag(QPoint(102, 102), QPoint(100, 100));
    ASSERT_EQ(card->ChildCount(), children + 1);
    TElement* inserted = card->GetChild(card->ChildCount() - 1);
    EXPECT_DOUBLE_EQ(inserted->Width(), 1);
    EXPECT_DOUBLE_EQ(inserted->Height(), 1);
    EXPECT_NEAR(inserted->Left() + inserted->Width(), PixelsToMm(102, 96), 1e-9);
    EXPECT_NEAR(inserted->Top() + inserted->Height(), PixelsToMm(102, 96), 1e-9);
}

TEST_F(Inserting, EscapeCancelsTheInsertAndReturnsToThePreviousFilm) {
    QWidget host;
    host.resize(700, 120);
    FilmList().SetHostPanel(&host);
    // Without pauses the change of film need not be waited for.
    FilmList().SetTransitionPauses(0, 0);
    FilmList().OpenFilm(FilmClass<TBaseFilm>());
    FilmList().PushFilm(FilmClass<TInsertFilm>());

    StartInserter(cardView(), kInscriptionClassName);
    QTest::keyClick(cardView(), Qt::Key_Escape);
    EXPECT_FALSE(CurrentInserter()->Active());
    EXPECT_NE(dynamic_cast<TBaseFilm*>(FilmList().CurrentFilm()), nullptr);
    EXPECT_NE(window->TopController(), CurrentInserter());
    // The host panel is a local widget, so the films are closed and the panel is taken from the
    // global list before it is destroyed.
    FilmList().CloseAllFilms();
    FilmList().SetHostPanel(nullptr);
}

TEST_F(Inserting, ClosingTheWindowMidInsertEndsItAndTheNextInsertWorks) {
    TPictureView* below = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    StartInserter(cardView(), kInscriptionClassName);
    // Pressed and not released: the views are enabled again from the press on, and the window then
    // closes in the middle of the drag.
    QTest::mousePress(cardView(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(below->isEnabled());
    window->CloseClick();
    settle();
    EXPECT_FALSE(CurrentInserter()->Active());

    // The fixture's window and card are replaced, since the old window has been closed; the
    // inserter must start afresh on another card view.
    window = openWindow(QStringLiteral("Beta"));
    card = window->Card();
    StartInserter(cardView(), kInscriptionClassName);
    drag(QPoint(20, 20), QPoint(80, 50));
    EXPECT_EQ(card->ChildCount(), 1);
}
