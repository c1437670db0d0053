#include "EditingSandbox.h"

#include "model/cardwindow/LayerColors.h"
#include "model/cardwindow/MontageDesk.h"
#include "model/cardwindow/MontageDeskForm.h"

#include "resources/strings/MontageDeskStrings.h"

#include "foundation/controls/VelIconImgBtn.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/lib_MeasurementConvert.h"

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

    static TMontageDesk* openDesk(TCardWindow* w) {
        w->SetMontageDeskOpen(true);
        return qobject_cast<TMontageDesk*>(MontageDeskOf(w));
    }
    TMontageDesk* openDesk() { return openDesk(window); }
    void addLayers(TMontageDesk* desk, int count) {
        for (int i = 0; i < count; ++i)
            QTest::mouseClick(desk->AddLayerButton(), Qt::LeftButton);
    }
    // The colour a column shows in its shaded ground.
    static QColor groundOf(TMontageLayerColumn* column) {
        return column->grab().toImage().pixelColor(column->width() / 2, column->height() - 4);
    }
    // The layers' colours from the top down.
    std::vector<TColor> layerColors() const {
        std::vector<TColor> colors;
        for (int i = card->LayerCount() - 1; i >= 0; --i)
            colors.push_back(card->GetLayer(i)->Color());
        return colors;
    }
    // The layers from the top down, by the colours they were given.
    static std::vector<TColor> columnColors(const TMontageDesk* desk) {
        std::vector<TColor> colors;
        for (const TMontageLayerColumn* column : desk->Columns())
            colors.push_back(column->Layer()->Color());
        return colors;
    }
    // A press, moves and release on a column's grip with the button, as the
    // mouse makes them. The grip moves with a column dragged with the left
    // button, so each move is given where the grip is then.
    static void dragColumn(TMontageLayerColumn* column, Qt::MouseButton button, QPoint by, int steps = 3) {
        QWidget* grip = column->TopImage();
        const QPoint start(12, 6);
        QTest::mousePress(grip, button, {}, start);
        QPoint at = start;
        for (int i = 1; i <= steps; ++i) {
            const QPoint step = by * i / steps - by * (i - 1) / steps;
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
    TMontageDesk* desk = openDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->Columns().size(), 1u);
    EXPECT_EQ(groundOf(desk->Columns()[0]), QColor(153, 173, 207));

    addLayers(desk, 1);
    ASSERT_EQ(desk->Columns().size(), 2u);
    EXPECT_EQ(groundOf(desk->Columns()[0]), QColor(153, 173, 207));
    EXPECT_EQ(groundOf(desk->Columns()[1]), QColor(112, 127, 152));
    // Beside the card view, its width the columns' and the buttons' column.
    EXPECT_EQ(desk->width(), 2 * 25 + 43 + 1);
    EXPECT_EQ(desk->x(), window->CardView()->x() + window->CardView()->width());
}

struct AddedColorsCase {
    const char* name;
    TColor first;                 // the colour of the card's one layer
    std::vector<TColor> expected; // the colours the three added layers get
};

void PrintTo(const AddedColorsCase& c, std::ostream* os) { *os << c.name; }

class AddedLayerColors : public MontageDeskTest, public ::testing::WithParamInterface<AddedColorsCase> {};

TEST_P(AddedLayerColors, TakeTheFirstColoursNoOtherLayerUses) {
    const AddedColorsCase& c = GetParam();
    card->GetLayer(0)->SetColor(c.first);
    TMontageDesk* desk = openDesk();
    addLayers(desk, 3);
    ASSERT_EQ(card->LayerCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(card->GetLayer(i + 1)->Color(), c.expected[size_t(i)]) << "added layer " << i + 1;
    // Each a column at the left, selected, with one undo state.
    EXPECT_EQ(desk->Columns().front()->Layer(), card->GetLayer(3));
    EXPECT_EQ(desk->CurrentLayerIndex(), 3);
    EXPECT_EQ(window->CurrentLayerIndex(), 3);
    EXPECT_EQ(undoCount(), 3);
    EXPECT_EQ(history()->UndoCaption(), sUndoAddLayer());
}

INSTANTIATE_TEST_SUITE_P(
    Pool, AddedLayerColors,
    ::testing::Values(AddedColorsCase{"new_card", 255, {65535, 65408, 16776960}},
                      AddedColorsCase{"yellow_layer_is_skipped", 65535, {255, 65408, 16776960}},
                      AddedColorsCase{"colour_outside_the_table_counts_as_red", 12345, {65535, 65408, 16776960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MontageDeskTest, ColourClicksWalkTheFreeColoursAndRecordNoUndoState) {
    TMontageDesk* desk = openDesk();
    addLayers(desk, 2); // 255 at the bottom, 65535, 65408 on top
    const int recorded = undoCount();
    TMontageLayerColumn* bottom = desk->Columns().back();
    std::vector<TColor> walked;
    for (int i = 0; i < 10; ++i) {
        // The swatch and the well around it alike.
        if (i % 2)
            QTest::mouseClick(bottom->ColorPanel(), Qt::LeftButton, {}, QPoint(8, 8));
        else
            QTest::mouseClick(bottom->ColorImage(), Qt::LeftButton, {}, QPoint(2, 2));
        walked.push_back(bottom->Layer()->Color());
    }
    const std::vector<TColor> freeOnes = {16776960, 16711680, 16711935, 33023,    4227072,
                                          10485760, 8388863,  8388736,  16711808, 255};
    EXPECT_EQ(walked, freeOnes);
    EXPECT_EQ(undoCount(), recorded);
    EXPECT_TRUE(card->IsChanged());
    // The clicked layer is selected and marks the bar behind the columns.
    EXPECT_EQ(desk->CurrentLayer(), bottom->Layer());
    EXPECT_EQ(desk->CurrentPanel()->palette().color(QPalette::Window), ToQColor(bottom->Layer()->Color()));
}

TEST(LayerColors, AFullPoolGivesTheNextColourAndAColourLeftFreeIsFound) {
    TElement owner;
    for (TColor color : kLayerColors)
        owner.AddLayer()->SetColor(color);
    // Its own colour is the only one no other layer has: it keeps it.
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[0]);
    // A thirteenth layer in red: none is free, the next one is taken.
    owner.AddLayer()->SetColor(kLayerColors[0]);
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[1]);
    EXPECT_EQ(TakeLayerColor(owner, owner.GetLayer(12)), kLayerColors[0]);
    // One colour given up: clicks and new layers find it.
    owner.GetLayer(5)->SetColor(kLayerColors[0]);
    EXPECT_EQ(NextLayerColor(owner, owner.GetLayer(0)), kLayerColors[5]);
    EXPECT_EQ(TakeLayerColor(owner, owner.GetLayer(12)), kLayerColors[5]);
}

} // namespace
