/*
 * Works the montage desk, the panel of layer columns beside a card view, through its own buttons,
 * swatches and grips. A test opens the desk on a window, adds layers by clicking, and then
 * compares three things that must agree: the card's layers, the desk's columns and the undo
 * history. Layers count from the bottom up while columns run from the top layer at the left, so
 * the helpers turn the one order into the other. Several tests open a second window on the same
 * card, since layers are shared but selection and frames belong to one desk. The last test checks
 * the choice of colours without any desk.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/LayerColors.h"
#include "model/cardwindow/MontageDesk.h"
#include "model/cardwindow/MontageDeskForm.h"

#include "resources/strings/MontageDeskStrings.h"

#include "foundation/controls/VelIconImgBtn.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/lib_MeasurementConvert.h"

#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

class MontageDeskTest : public EditingSandbox {
protected:
    void SetUp() override {
        EditingSandbox::SetUp();
        ConnectMontageDesk();
    }

    // Opens the desk through the window and then asks for it. The result is null if the window has
    // no desk of this type.
    static TMontageDeskForm* openDesk(TCardWindow* w) {
        w->SetMontageDeskOpen(true);
        return qobject_cast<TMontageDeskForm*>(MontageDeskOf(w));
    }
    TMontageDeskForm* openDesk() { return openDesk(window); }
    // Goes through the button and not the card, so each layer also gets its colour from the pool,
    // becomes the selected one and adds an undo state.
    void addLayers(TMontageDeskForm* desk, int count) {
        for (int i = 0; i < count; ++i)
            QTest::mouseClick(desk->AddLayerButton(), Qt::LeftButton);
    }
    // The colour a column shows in its shaded ground.
    static QColor groundOf(TMontageLayerForm* column) {
        // Taken from the rendered column at half its width, 4 pixels above the lower edge, where
        // its ground is in sight.
        return column->grab().toImage().pixelColor(column->width() / 2, column->height() - 4);
    }
    // The layers' colours from the top down.
    std::vector<TColor> layerColors() const {
        // Read from the card itself. Comparing this with columnColors(), which asks the desk,
        // shows whether the columns still match the layers.
        std::vector<TColor> colors;
        for (int i = card->LayerCount() - 1; i >= 0; --i)
            colors.push_back(card->GetLayer(i)->Color());
        return colors;
    }
    // The layers from the top down, by the colours they were given.
    static std::vector<TColor> columnColors(const TMontageDeskForm* desk) {
        std::vector<TColor> colors;
        for (const TMontageLayerForm* column : desk->Columns())
            colors.push_back(column->Layer()->Color());
        return colors;
    }
    // A press, moves and release on a column's grip with the button, as the
    // mouse makes them. The grip moves with a column dragged with the left
    // button, so each move is given where the grip is then.
    static void dragColumn(TMontageLayerForm* column, Qt::MouseButton button, QPoint by, int steps = 3) {
        QWidget* grip = column->TopImage();
        const QPoint start(12, 6);
        QTest::mousePress(grip, button, {}, start);
        QPoint at = start;
        for (int i = 1; i <= steps; ++i) {
            // The difference of two rounded totals, so that rounding never adds up: 80 pixels in
            // three steps give 27, 26 and 27, together exactly 80.
            const QPoint step = by * i / steps - by * (i - 1) / steps;
            // A grip that follows the mouse sees each step from the start point again. With the
            // right button the column stays where it is, so the steps add up.
            at = button == Qt::LeftButton ? start + step : at + step;
            QMouseEvent move(QEvent::MouseMove, at, grip->mapToGlobal(at), Qt::NoButton, button, {});
            QApplication::sendEvent(grip, &move);
        }
        QTest::mouseRelease(grip, button, {}, at);
    }
    int undoCount() const { return history()->UndoCount(); }
};

// ---- Shading and colours ------------------------------------------------------------

TEST_F(MontageDeskTest, ColumnsAreShadedFromLightOnTheLeftToDarkOnTheRight) {
    TMontageDeskForm* desk = openDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->Columns().size(), 1u);
    EXPECT_EQ(groundOf(desk->Columns()[0]), QColor(153, 173, 207));

    addLayers(desk, 1);
    ASSERT_EQ(desk->Columns().size(), 2u);
    EXPECT_EQ(groundOf(desk->Columns()[0]), QColor(153, 173, 207));
    // The second column is darker, while the first keeps the shade it had when it stood alone.
    EXPECT_EQ(groundOf(desk->Columns()[1]), QColor(112, 127, 152));
    // Beside the card view, its width the columns' and the buttons' column.
    EXPECT_EQ(desk->width(), 2 * 25 + 43 + 1);
    EXPECT_EQ(desk->x(), window->CardView()->x() + window->CardView()->width());
    // It grows with the zoom; the card panel makes room for it.
    window->SetZoom(2.0);
    EXPECT_EQ(desk->height(), window->CardView()->height());
    EXPECT_EQ(desk->Columns()[1]->height(), desk->height() - 4);
    EXPECT_EQ(window->CardPanel()->width(), window->CardView()->width() + desk->width() + 10);
}

// The colour of the bottom layer before the desk is opened and what the pool then hands out. The
// expected colours are in the order in which the layers are added.
struct AddedColorsCase {
    const char* name;
    TColor first;                 // the colour of the card's one layer
    std::vector<TColor> expected; // the colours the three added layers get
};

void PrintTo(const AddedColorsCase& c, std::ostream* os) {
    *os << c.name;
}

class AddedLayerColors : public MontageDeskTest, public ::testing::WithParamInterface<AddedColorsCase> {};

TEST_P(AddedLayerColors, TakeTheFirstColorsNoOtherLayerUses) {
    const AddedColorsCase& c = GetParam();
    // Set before the desk opens, so that the desk meets the colour as it would on an existing
    // card.
    card->GetLayer(0)->SetColor(c.first);
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 3);
    ASSERT_EQ(card->LayerCount(), 4);
    // The layer the card began with stays at index 0, so the added ones are at 1 to 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(card->GetLayer(i + 1)->Color(), c.expected[size_t(i)]) << "added layer " << i + 1;
    // Each a column at the left, selected, with one undo state.
    EXPECT_EQ(desk->Columns().front()->Layer(), card->GetLayer(3));
    EXPECT_EQ(desk->CurrentLayerIndex(), 3);
    EXPECT_EQ(window->CurrentLayerIndex(), 3);
    EXPECT_EQ(undoCount(), 3);
    EXPECT_EQ(history()->UndoCaption(), sUndoAddLayer());
}

// The pool is searched from its start, skipping colours in use: with 65535 taken the first new
// layer gets 255. The colour 12345 is not in the table and keeps 255 from being handed out, just
// as a red layer would.
INSTANTIATE_TEST_SUITE_P(
    Pool, AddedLayerColors,
    ::testing::Values(AddedColorsCase{"new_card", 255, {65535, 65408, 16776960}},
                      AddedColorsCase{"yellow_layer_is_skipped", 65535, {255, 65408, 16776960}},
                      AddedColorsCase{"colour_outside_the_table_counts_as_red", 12345, {65535, 65408, 16776960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MontageDeskTest, ColorClicksWalkTheFreeColorsAndRecordNoUndoState) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 2); // 255 at the bottom, 65535, 65408 on top
    // Taken after the layers are added, since each of them recorded a state.
    const int recorded = undoCount();
    TMontageLayerForm* bottom = desk->Columns().back();
    std::vector<TColor> walked;
    // Of the twelve colours in the table two belong to the other layers. Ten clicks therefore pass
    // through each free colour once and end at 255, where the layer began.
    for (int i = 0; i < 10; ++i) {
        // The swatch and the well around it alike.
        if (i % 2)
            QTest::mouseClick(bottom->ColorPanel(), Qt::LeftButton, {}, QPoint(8, 8));
        else
            QTest::mouseClick(bottom->ColorImage(), Qt::LeftButton, {}, QPoint(2, 2));
        walked.push_back(bottom->Layer()->Color());
    }
    // The first click goes from 255 straight to 16776960, because 65535 and 65408 are in use
    // above.
    const std::vector<TColor> freeOnes = {16776960, 16711680, 16711935, 33023,    4227072,
                                          10485760, 8388863,  8388736,  16711808, 255};
    EXPECT_EQ(walked, freeOnes);
    EXPECT_EQ(undoCount(), recorded);
    // A colour click can't be undone but still counts as a change to the card, so that it gets
    // saved.
    EXPECT_TRUE(card->IsChanged());
    // The clicked layer is selected and marks the bar behind the columns.
    EXPECT_EQ(desk->CurrentLayer(), bottom->Layer());
    EXPECT_EQ(desk->CurrentPanel()->palette().color(QPalette::Window), ToQColor(bottom->Layer()->Color()));
}

// ---- Column drags -------------------------------------------------------------------

struct ColumnDragCase {
    const char* name;
    int position;              // of the column dragged, of three (0: the top layer)
    int by;                    // pixels to the right
    std::vector<TColor> order; // the layers from the top down afterwards
    int undoStates;
};

void PrintTo(const ColumnDragCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnDrags : public MontageDeskTest, public ::testing::WithParamInterface<ColumnDragCase> {};

// Three layers, from the top down: lime, yellow and red.
constexpr TColor kTop = 65408, kMiddle = 65535, kBottom = 255;

TEST_P(ColumnDrags, LeftButtonReordersTheLayersWhereTheColumnIsLetGo) {
    const ColumnDragCase& c = GetParam();
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 2);
    // The cases name their expected orders by these three colours, so a different start would make
    // them meaningless.
    ASSERT_EQ(layerColors(), (std::vector<TColor>{kTop, kMiddle, kBottom}));
    const int before = undoCount();
    TMontageLayerForm* column = desk->Columns()[size_t(c.position)];
    // The layer is kept, not the column, because it identifies what was dragged whatever place its
    // column takes after the drop.
    TElementLayer* dragged = column->Layer();

    dragColumn(column, Qt::LeftButton, QPoint(c.by, 0));

    EXPECT_EQ(layerColors(), c.order);
    EXPECT_EQ(columnColors(desk), c.order);
    EXPECT_EQ(undoCount() - before, c.undoStates);
    // Without a new state the caption would still be the one left by adding a layer.
    if (c.undoStates) {
        EXPECT_EQ(history()->UndoCaption(), sUndoChangeLayersOrder());
    }
    // The dragged layer is selected; the columns stand side by side again,
    // one pixel set apart after the selected one.
    EXPECT_EQ(desk->CurrentLayer(), dragged);
    // With the middle column selected the places are 0, 25 and 51: the extra pixel shifts only the
    // columns after the selected one.
    int left = 0;
    for (const TMontageLayerForm* each : desk->Columns()) {
        EXPECT_EQ(each->x(), left);
        left += 25 + (each->Layer() == dragged ? 1 : 0);
    }
    // Shaded by their new places.
    EXPECT_EQ(groundOf(desk->Columns()[0]), ColumnShade(0, 3));
}

// A column is 25 pixels wide, so 12 is just under half and changes nothing, while 25 moves it by
// one place. The three columns and their gap take 76 pixels, so 80 lies past the last one and 400
// is far outside the desk. The bottom column dragged further right has nowhere to go and records
// no state.
INSTANTIATE_TEST_SUITE_P(
    Desk, ColumnDrags,
    ::testing::Values(ColumnDragCase{"under_half_a_column_keeps_the_order", 0, 12, {kTop, kMiddle, kBottom}, 0},
                      ColumnDragCase{"back_to_its_place_keeps_the_order", 1, -12, {kTop, kMiddle, kBottom}, 0},
                      ColumnDragCase{"past_the_last_column_to_the_bottom", 0, 80, {kMiddle, kBottom, kTop}, 1},
                      ColumnDragCase{"far_past_the_last_column_held_at_the_desk", 0, 400, {kMiddle, kBottom, kTop}, 1},
                      ColumnDragCase{"bottom_past_the_last_column_stays", 2, 80, {kTop, kMiddle, kBottom}, 0},
                      ColumnDragCase{"one_column_right_stands_there", 0, 25, {kMiddle, kTop, kBottom}, 1},
                      ColumnDragCase{"one_column_left_stands_there", 2, -25, {kTop, kBottom, kMiddle}, 1},
                      ColumnDragCase{"to_the_left_end_goes_on_top", 2, -50, {kBottom, kTop, kMiddle}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MontageDeskTest, LeftPressBringsTheLayersViewsToTheFrontUntilTheDrop) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 1);
    // Both inscriptions cover the same area, so which of them is seen depends only on the stacking
    // order.
    TInscriptionView* low = addInscription(QStringLiteral("low"), 5, 5, 30, 10);
    low->Element()->MoveToLayer(0);
    TInscriptionView* high = addInscription(QStringLiteral("high"), 5, 5, 30, 10);
    high->Element()->MoveToLayer(1);
    // Qt paints later children over earlier ones, so a higher index means nearer to the front.
    const auto stackIndex = [this](QWidget* view) { return window->CardView()->children().indexOf(view); };
    ASSERT_LT(stackIndex(low), stackIndex(high));

    TMontageLayerForm* bottom = desk->Columns().back();
    QTest::mousePress(bottom->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    EXPECT_GT(stackIndex(low), stackIndex(high));
    // Let go without a move: the order of layers stays, the views go back to their old stacking,
    // and the pressed layer remains selected.
    QTest::mouseRelease(bottom->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    EXPECT_LT(stackIndex(low), stackIndex(high));
    EXPECT_EQ(desk->CurrentLayer(), card->GetLayer(0));
    EXPECT_EQ(window->CurrentLayerIndex(), 0);
}

TEST_F(MontageDeskTest, RightDragMovesTheLayersElementsInEveryWindowWithoutAnUndoState) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 1);
    TInscriptionView* moving = addInscription(QStringLiteral("moving"), 10, 10, 30, 10);
    moving->Element()->MoveToLayer(1);
    TInscriptionView* staying = addInscription(QStringLiteral("staying"), 50, 20, 30, 10);
    staying->Element()->MoveToLayer(0);
    TCardWindow* second = OpenCardWindow(card);
    // At zoom 2 this window works at 192 pixels per inch, so the same move in millimetres must be
    // twice as many pixels here.
    second->SetZoom(2.0);
    TElement* element = moving->Element();
    // Both windows have their own view of the one element, so the view is looked up among the
    // children of the given card view.
    const auto viewIn = [element](TCardWindow* w) {
        for (TElementView* view : w->CardView()->findChildren<TElementView*>())
            if (view->Element() == element)
                return view;
        return static_cast<TElementView*>(nullptr);
    };
    ASSERT_NE(viewIn(second), nullptr);
    const int before = undoCount();

    // At 96 pixels per inch 60 pixels are 15.875 mm and 30 are 7.9375 mm, so the element goes from
    // (10, 10) to (25.875, 17.9375).
    dragColumn(desk->Columns().front(), Qt::RightButton, QPoint(60, 30));

    // 60 and 30 pixels at the desk's window's 96 pixels per inch.
    EXPECT_NEAR(element->Left(), 10 + PixelsToMm(60, 96), 1e-9);
    EXPECT_NEAR(element->Top(), 10 + PixelsToMm(30, 96), 1e-9);
    EXPECT_DOUBLE_EQ(element->Width(), 30);
    EXPECT_DOUBLE_EQ(element->Height(), 10);
    EXPECT_DOUBLE_EQ(staying->Element()->Left(), 50);
    // The views are compared with the element's new position converted at each window's
    // resolution, which shows that both followed the element and not the mouse.
    EXPECT_EQ(viewIn(window)->pos(), QPoint(MmToPixels(element->Left(), 96), MmToPixels(element->Top(), 96)));
    EXPECT_EQ(viewIn(second)->pos(), QPoint(MmToPixels(element->Left(), 192), MmToPixels(element->Top(), 192)));
    EXPECT_EQ(undoCount(), before);
    // The columns stay as they were.
    EXPECT_EQ(desk->Columns().front()->x(), 0);
}

// ---- Frames ---------------------------------------------------------------------------

TEST_F(MontageDeskTest, FramesShowOnTheLayersViewsOfTheDesksWindowOnlyAndFollowTheLayer) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 1);
    TInscriptionView* top = addInscription(QStringLiteral("top"), 5, 5, 30, 10);
    top->Element()->MoveToLayer(1);
    TInscriptionView* bottom = addInscription(QStringLiteral("bottom"), 5, 25, 30, 10);
    bottom->Element()->MoveToLayer(0);
    // Opened on the same card without a desk of its own; the frames must not reach its views.
    TCardWindow* second = OpenCardWindow(card);
    const auto highlightedIn = [](TCardWindow* w, const TElement* element) {
        for (TInscriptionView* view : w->CardView()->findChildren<TInscriptionView*>())
            if (view->Element() == element)
                return view->Highlighted();
        return false;
    };
    TMontageLayerForm* column = desk->Columns().front();

    // The button stays down after the click and works as a switch: the second click at the end of
    // the test takes the frames off again.
    QTest::mouseClick(column->ShowFramesButton(), Qt::LeftButton);
    EXPECT_TRUE(column->ShowFramesButton()->Down());
    EXPECT_TRUE(top->Highlighted());
    EXPECT_FALSE(bottom->Highlighted());
    EXPECT_FALSE(highlightedIn(second, top->Element()));

    // A new element of the layer is framed; one moved out of it is not.
    auto* added = card->AddChild(std::make_unique<TInscriptionElement>(), 1, true);
    settle();
    EXPECT_TRUE(viewOf<TInscriptionView>(added)->Highlighted());
    // The frame belongs to the layer and not to the view: moving an element changes its frame at
    // once, in both directions.
    top->Element()->MoveToLayer(0);
    EXPECT_FALSE(top->Highlighted());
    bottom->Element()->MoveToLayer(1);
    EXPECT_TRUE(bottom->Highlighted());

    QTest::mouseClick(column->ShowFramesButton(), Qt::LeftButton);
    EXPECT_FALSE(bottom->Highlighted());
    EXPECT_FALSE(viewOf<TInscriptionView>(added)->Highlighted());
}

TEST_F(MontageDeskTest, AColorChangeRedrawsTheFramesInTheNewColor) {
    TMontageDeskForm* desk = openDesk();
    TInscriptionView* view = addInscription(QStringLiteral("text"), 5, 5, 30, 10);
    TMontageLayerForm* column = desk->Columns().front();
    QTest::mouseClick(column->ShowFramesButton(), Qt::LeftButton);
    // The card's one layer is red, 255, and the next free colour is 65535, which the frame must
    // show without the button being pressed again.
    QTest::mouseClick(column->ColorPanel(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(view->Highlighted());
    const QImage shown = view->grab().toImage();
    // The corner pixel belongs to the frame, so it shows the frame's colour and not the
    // inscription's.
    EXPECT_EQ(shown.pixelColor(0, 0), ToQColor(65535));
    // Closing the desk takes the frames off.
    window->SetMontageDeskOpen(false);
    settle();
    EXPECT_FALSE(view->Highlighted());
}

// ---- Two desks, deleting, undo --------------------------------------------------------

TEST_F(MontageDeskTest, TwoDesksOfACardShowOneColorForANewLayerAndForAClick) {
    TMontageDeskForm* first = openDesk();
    TMontageDeskForm* second = openDesk(OpenCardWindow(card));
    ASSERT_NE(first, second);
    // Added from the second desk, so the first has to learn of the layer from the card. The one
    // colour and the one undo state show that the two desks did not each handle the click.
    QTest::mouseClick(second->AddLayerButton(), Qt::LeftButton);
    EXPECT_EQ(card->GetLayer(1)->Color(), 65535);
    EXPECT_EQ(columnColors(first), columnColors(second));
    EXPECT_EQ(first->Columns().size(), 2u);
    EXPECT_EQ(undoCount(), 1);

    // Layer 0 holds 255 and layer 1 itself 65535, so the next free colour is 65408.
    QTest::mouseClick(first->Columns().front()->ColorPanel(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(card->GetLayer(1)->Color(), 65408);
    const QImage swatch = second->Columns().front()->ColorPanel()->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(8, 8), ToQColor(65408));
    // The second desk keeps its own selection, marked in the layer's colour.
    EXPECT_EQ(second->CurrentPanel()->palette().color(QPalette::Window), ToQColor(65408));
}

TEST_F(MontageDeskTest, ClosingAWindowWithItsDeskFramingLeavesTheOtherDeskWorking) {
    TInscriptionView* view = addInscription(QStringLiteral("text"), 5, 5, 30, 10);
    TCardWindow* other = OpenCardWindow(card);
    TMontageDeskForm* staying = openDesk(other);
    TMontageDeskForm* going = openDesk();
    // The frames are left on, so the window closes while its desk still marks a view that goes
    // with it.
    QTest::mouseClick(going->Columns().front()->ShowFramesButton(), Qt::LeftButton);
    ASSERT_TRUE(view->Highlighted());

    window->CloseClick();
    // Cleared because the window is gone; the card lives on, since the other window still shows
    // it.
    window = nullptr;
    settle();
    // A new layer is announced to whatever still listens to the card, so this click would show a
    // closed desk that had stayed connected.
    QTest::mouseClick(staying->AddLayerButton(), Qt::LeftButton);
    EXPECT_EQ(card->LayerCount(), 2);
    EXPECT_EQ(staying->Columns().size(), 2u);
    EXPECT_EQ(other->CurrentLayerIndex(), 1);
}

TEST_F(MontageDeskTest, DeleteTakesTheCurrentLayerAndItsElementsButNeverTheLastLayer) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 2);
    TInscriptionView* view = addInscription(QStringLiteral("text"), 5, 5, 30, 10);
    view->Element()->MoveToLayer(1);
    // A click on the grip without a move only selects. Of three columns the middle one is layer 1,
    // the layer that holds the inscription.
    QTest::mouseClick(desk->Columns()[1]->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    ASSERT_EQ(desk->CurrentLayerIndex(), 1);
    const int before = undoCount();

    QTest::mouseClick(desk->DeleteLayerButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(card->LayerCount(), 2);
    EXPECT_EQ(card->ChildCount(), 0);
    EXPECT_EQ(desk->Columns().size(), 2u);
    // The layer that was above the deleted one moves down to index 1 and becomes the current one.
    EXPECT_EQ(desk->CurrentLayer(), card->GetLayer(1));
    EXPECT_EQ(desk->width(), 2 * 25 + 43 + 1);
    EXPECT_EQ(history()->UndoCaption(), sUndoDeleteLayer());

    // The first click goes from two layers to one; the second finds only the last layer and leaves
    // it.
    QTest::mouseClick(desk->DeleteLayerButton(), Qt::LeftButton);
    QTest::mouseClick(desk->DeleteLayerButton(), Qt::LeftButton);
    EXPECT_EQ(card->LayerCount(), 1);
    EXPECT_EQ(desk->Columns().size(), 1u);
    EXPECT_EQ(undoCount() - before, 3); // recorded even where nothing could go
    EXPECT_EQ(desk->CurrentLayer(), card->GetLayer(0));
}

TEST_F(MontageDeskTest, UndoRebuildsTheColumnsAndKeepsTheCurrentLayerByItsColor) {
    TMontageDeskForm* desk = openDesk();
    addLayers(desk, 2);
    QTest::mouseClick(desk->Columns()[1]->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    const TColor current = desk->CurrentLayer()->Color();
    // Carries the top layer 65408 to the bottom, so the columns read 65535, 255, 65408. The click
    // after it selects 255, which is now layer 1.
    dragColumn(desk->Columns()[0], Qt::LeftButton, QPoint(80, 0));
    QTest::mouseClick(desk->Columns()[1]->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    const TColor selected = desk->CurrentLayer()->Color();
    ASSERT_NE(selected, current);

    history()->Undo();
    settle();
    EXPECT_EQ(layerColors(), (std::vector<TColor>{65408, 65535, 255}));
    EXPECT_EQ(columnColors(desk), layerColors());
    // Undo puts 255 back at index 0. A selection kept by index would now be on 65535, so this
    // tells the two apart.
    EXPECT_EQ(desk->CurrentLayer()->Color(), selected);
    // Columns begin at 0, 25 and 50, so x = 30 lies in the second, layer 1. The whole desk is 3 *
    // 25 + 43 + 1 = 119 pixels wide, and x = 200 outside it gives -1.
    EXPECT_EQ(MontageDeskLayerAtPoint(desk, QPoint(30, 50)), 1);
    EXPECT_EQ(MontageDeskLayerAtPoint(desk, QPoint(200, 50)), -1);
}

TEST(LayerColors, AFullPoolGivesTheNextColorAndAColorLeftFreeIsFound) {
    TElement owner;
    // One layer for each colour of the table, twelve in all, so the pool starts out exactly used
    // up.
    for (TColor color : kLayerColors)
        owner.AddLayer()->SetColor(color);
    // Its own colour is the only one no other layer has: it keeps it.
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[0]);
    // A thirteenth layer in red: none is free, the next one is taken.
    owner.AddLayer()->SetColor(kLayerColors[0]);
    // Layer 12 now holds the colour of layer 0 as well, so layer 0 can no longer keep it as its
    // own and moves on to the next entry.
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[1]);
    EXPECT_EQ(TakeLayerColor(owner, owner.GetLayer(12)), kLayerColors[0]);
    // One colour given up: clicks and new layers find it.
    owner.GetLayer(5)->SetColor(kLayerColors[0]);
    // The search from layer 0 passes over entries 1 to 4, which are in use, and stops at 5, the
    // one that layer 5 gave up.
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[5]);
    EXPECT_EQ(TakeLayerColor(owner, owner.GetLayer(12)), kLayerColors[5]);
}

} // namespace
