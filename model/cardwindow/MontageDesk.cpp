/*
 * Shows the layers of a card as a row of columns, the top layer leftmost, and turns clicks and
 * drags on them into changes of the card. The desk listens to the card through a registered
 * recepient: adding or deleting a layer changes the columns only when the card's notification
 * comes back, so several desks on one card stay alike. m_columns is kept in descending order of
 * layer index. Columns and m_current hold plain pointers to layers, so they are dropped while the
 * layers still exist. SelectLayer also lays the columns out, so it follows changes to their number
 * or order.
 */
#include "MontageDesk.h"

#include "CardWindow.h"
#include "ElementView.h"
#include "LayerColors.h"
#include "MontageDeskForm.h"

#include "resources/strings/MontageDeskStrings.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/elements/ElementNotifications.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/MontageDeskSkinFamilies.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelIconImgBtn.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

#include <QFrame>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace MD = SkinFamilies::MontageDesk;

namespace {

constexpr TColor kDeskColor = SkinPalette::kSteel.Color();
constexpr TColor kControlPanelColor = SkinPalette::kNavyEdge.Color();
constexpr int kColumnTop = 2;
// The margin that centres a button in the control panel; the desk's constructor uses it above and
// between the buttons as well.
constexpr int kButtonLeft = (MD::kControlPanelWidth - MD::kButtonSize) / 2;

QWidget* ColorPanel(QWidget* parent, const char* name, TColor color) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    // A plain child widget doesn't paint its background by itself; without this the palette colour
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(palette);
    return panel;
}

void SetPanelColor(QWidget* panel, const QColor& color) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

// A picture that takes a quick second click for a click as well.
class TQuickClickImage : public TVelCImage {
public:
    TQuickClickImage(QWidget* parent, const char* name) : TVelCImage(parent) {
        setObjectName(QLatin1String(name));
        SetClickAfterDoubleClick(true);
    }
};

// The ground of a column: its colour, lit along the left edge and shadowed
// along the right, as one tile to repeat down the column.
TPicture ColumnGround(const QColor& color) {
    // The rows are all alike, so the height of 8 has no effect on the look.
    QImage tile(MD::kColumnWidth, 8, QImage::Format_RGB32);
    tile.fill(color);
    QPainter p(&tile);
    p.setPen(color.lighter(112));
    p.drawLine(0, 0, 0, tile.height() - 1);
    p.setPen(color.darker(125));
    p.drawLine(tile.width() - 1, 0, tile.width() - 1, tile.height() - 1);
    return TPicture(tile);
}

// One pixel is enough because the colour panel stretches its picture.
TPicture SolidPicture(const QColor& color) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(color);
    return TPicture(pixel);
}

} // namespace

// Follows the card for its desk.
class TMontageDeskRecepient : public TZRecepient {
public:
    // The desk isn't owned here. It unregisters this recepient in its destructor, unless the card
    // is going away first.
    explicit TMontageDeskRecepient(TMontageDeskForm* desk) : m_desk(desk) {}
    void Notify(Notification& notification) override { m_desk->CardNotify(notification); }

private:
    TMontageDeskForm* m_desk;
};

QColor ColumnShade(int position, int count) {
    double r = 0, g = 0, b = 0;
    // The value falls from 0.81 in equal steps: four columns get 0.81, 0.7025, 0.595 and 0.4875.
    // With a count of 0 the divisor is still 1.
    HsvToRgb(217, 0.26, 0.81 - position * 0.43 / std::max(1, count), r, g, b);
    return QColor(Round(r * 255), Round(g * 255), Round(b * 255));
}

// ---- The column -------------------------------------------------------------------

TMontageLayerForm::TMontageLayerForm(TMontageDeskForm* desk, TElementLayer* layer)
    : TVelCImage(desk), m_desk(desk), m_layer(layer) {
    setObjectName(QStringLiteral("holder"));
    SetTile(true);
    resize(MD::kColumnWidth, 100);

    m_topImage = new TVelCImage(this);
    m_topImage->setObjectName(QStringLiteral("top_image"));
    m_topImage->SetPicResource(MD::kGrip);
    m_topImage->SetBounds(0, 0, MD::kColumnWidth, MD::kGripHeight);

    // The colour shows through the hole of the well lying over it.
    m_colorPanel = new TQuickClickImage(this, "color_panel");
    m_colorPanel->SetStretch(true);
    m_colorPanel->SetBounds(MD::kSwatchLeft, MD::kGripHeight + MD::kSwatchTop, MD::kSwatchSize, MD::kSwatchSize);
    m_colorPanel->SetHint(sChangeLayerColorHint());
    // Created after the colour panel and therefore above it. Both pieces get the same click
    // handler, so it doesn't matter which of them takes the press.
    m_colorImage = new TQuickClickImage(this, "color_image");
    m_colorImage->SetPicResource(MD::kWell);
    m_colorImage->SetCropped(true);
    m_colorImage->SetBounds(0, MD::kGripHeight, MD::kColumnWidth, MD::kWellHeight);
    m_colorImage->SetHint(sChangeLayerColorHint());
    for (TVelCImage* piece : {m_colorPanel, m_colorImage})
        piece->OnClick = [this](QObject*) { ChangeColor(); };

    m_showFramesButton = new TVelIconImgBtn(this);
    m_showFramesButton->setObjectName(QStringLiteral("show_frames_button"));
    m_showFramesButton->SetBounds(0, MD::kGripHeight + MD::kWellHeight, MD::kColumnWidth, MD::kFramesHeight);
    m_showFramesButton->SetPic(GetResourcePicture(MD::kFrames));
    m_showFramesButton->SetPicUp(GetResourcePicture(MD::kFrames + QStringLiteral("_UP")));
    m_showFramesButton->SetPicDown(GetResourcePicture(MD::kFrames + QStringLiteral("_DOWN")));
    m_showFramesButton->SetGroupIndex(1);
    m_showFramesButton->SetHint(sShowFramesHint());
    // The button turns on the press, a quick second press as well.
    m_showFramesButton->OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int, int) {
        SetFrames(m_showFramesButton->Down());
    };

    // The grip covers the top of the column and takes the mouse there, so it needs the same drag
    // handlers as the column itself.
    for (TVelControl* handle : std::initializer_list<TVelControl*>{this, m_topImage}) {
        handle->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState, int x, int y) {
            ButtonDown(sender, button, x, y);
        };
        handle->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) { Moved(sender, shift, x, y); };
        handle->OnMouseUp = [this](QObject* sender, TMouseButton button, TShiftState, int, int) {
            ButtonUp(sender, button);
        };
    }
    ShowColor();
}

TMontageLayerForm::~TMontageLayerForm() {
    // Turning the frames off reads the layer's colour, so a column has to be destroyed before its
    // layer.
    if (m_frames)
        SetFrames(false);
}

// Clears the old frames first and then, when on, frames the views the layer has now. Calling it
// again with true is therefore a full refresh: a view whose element has left the layer loses its
// frame.
void TMontageLayerForm::SetFrames(bool on) {
    m_frames = on;
    const QColor color = ToQColor(m_layer->Color());
    // Off for exactly the views this column framed, wherever their elements went.
    for (const QPointer<TElementView>& view : m_framed)
        if (view && view->Recepient()) {
            NElementViewFrame off(false, color);
            view->Recepient()->Notify(off);
        }
    m_framed.clear();
    if (!on)
        return;
    for (TElementView* view : m_desk->ViewsOfLayer(m_layer)) {
        NElementViewFrame frame(true, color);
        view->Recepient()->Notify(frame);
        // Held as a QPointer, since a view can be destroyed before the frames are next cleared; it
        // then reads as null and is skipped.
        m_framed.emplace_back(view);
    }
}

void TMontageLayerForm::RefreshFrames() {
    // The button's state decides, so with the button up a refresh only clears what is left.
    SetFrames(m_showFramesButton->Down());
}

void TMontageLayerForm::ShowColor() {
    m_colorPanel->SetPicture(SolidPicture(ToQColor(m_layer->Color())));
}

void TMontageLayerForm::Shade(const QColor& color) {
    SetPicture(ColumnGround(color));
}

// Mouse positions arrive relative to the widget that took the press. Bringing them to the column's
// coordinates lets m_down be compared whichever handle is dragged.
QPoint TMontageLayerForm::InColumn(QObject* sender, int x, int y) const {
    auto* piece = qobject_cast<QWidget*>(sender);
    return piece && piece != this ? piece->mapTo(this, QPoint(x, y)) : QPoint(x, y);
}

void TMontageLayerForm::ButtonDown(QObject* sender, TMouseButton button, int x, int y) {
    // The widget that took the press keeps the mouse until the release.
    if (button == TMouseButton::mbLeft) {
        m_down = InColumn(sender, x, y);
        // The layer's elements come to the front of this window's card view
        // while its column is dragged; the drop puts them back in order.
        for (TElementView* view : m_desk->ViewsOfLayer(m_layer))
            view->raise();
        // Above its neighbours, so that the column stays visible while it passes over them.
        raise();
    } else if (button == TMouseButton::mbRight) {
        m_down = InColumn(sender, x, y);
    }
}

void TMontageLayerForm::Moved(QObject* sender, TShiftState shift, int x, int y) {
    const QPoint at = InColumn(sender, x, y);
    // With both buttons held, the right one wins: the elements move and the column stays.
    if (shift.Right()) {
        // The layer's elements follow the mouse, in every window of the card.
        const int ppi = m_desk->CardPPI();
        const double dx = PixelsToMm(at.x() - m_down.x(), ppi);
        const double dy = PixelsToMm(at.y() - m_down.y(), ppi);
        // The column stands still here, so the reference point has to advance; otherwise each move
        // would add the whole distance again.
        m_down = at;
        if (dx == 0 && dy == 0)
            return;
        for (int i = 0; i < m_layer->ElementCount(); ++i) {
            TElement* element = m_layer->GetElement(i);
            element->SetBounds(element->Left() + dx, element->Top() + dy, element->Width(), element->Height());
        }
    } else if (shift.Left()) {
        const int half = MD::kColumnWidth / 2;
        // m_down stays fixed because the column moves along under the mouse: with the column at
        // 200 and pressed at 30, a mouse at 42 moves it to 212, where the mouse is at 30 again.
        // The limits keep the column's middle within the desk, so at most half of it sticks out on
        // either side.
        move(std::clamp(this->x() + at.x() - m_down.x(), -half, m_desk->width() - half), this->y());
    }
}

void TMontageLayerForm::ButtonUp(QObject*, TMouseButton button) {
    if (button != TMouseButton::mbLeft)
        return;
    TElementLayer* layer = m_layer;
    // A click without a drag comes here too: the column is still in its own place, so only the
    // raised views are put back, and then the layer is selected.
    m_desk->DropColumn(this);
    m_desk->SelectLayer(layer);
}

void TMontageLayerForm::ChangeColor() {
    m_layer->SetColor(NextLayerColor(*m_layer->Owner(), m_layer));
    // The desk and the layer are copied so that nothing of this column is read once the
    // notification has gone out.
    TMontageDeskForm* desk = m_desk;
    TElementLayer* layer = m_layer;
    // Every desk of the card shows it, this one with the layer selected.
    desk->Card()->Registry().NotifyAll(std::make_unique<NLayerColorChanged>(layer));
    desk->SelectLayer(layer);
}

// ---- The desk ---------------------------------------------------------------------

TMontageDeskForm::TMontageDeskForm(TCardWindow* window, TCard* card)
    : QWidget(window->CardPanel()), m_window(window), m_card(card) {
    setObjectName(QStringLiteral("holder"));
    SetHelpKeyword(this, QStringLiteral("WBMontageDesk"));
    setAutoFillBackground(true);
    SetPanelColor(this, ToQColor(kDeskColor));

    m_currentPanel = ColorPanel(this, "current_panel", kDeskColor);
    m_controlPanel = ColorPanel(this, "control_panel", kControlPanelColor);
    m_addLayerButton = new TVelImgBtn(m_controlPanel);
    m_addLayerButton->setObjectName(QStringLiteral("add_layer_button"));
    m_deleteLayerButton = new TVelImgBtn(m_controlPanel);
    m_deleteLayerButton->setObjectName(QStringLiteral("delete_layer_button"));
    // The first button sits one margin from the top, the next one a button and a margin lower:
    // with a margin of 5 and a size of 30, at 5 and 40.
    int top = kButtonLeft;
    for (auto [button, family, hint] : {std::tuple{m_addLayerButton, MD::kAddLayer, sAddLayerHint()},
                                        std::tuple{m_deleteLayerButton, MD::kDeleteLayer, sDeleteLayerHint()}}) {
        button->SetPicResource(family);
        button->SetCropped(true);
        button->SetAutoSize(true);
        button->move(kButtonLeft, top);
        button->SetHint(hint);
        top += MD::kButtonSize + kButtonLeft;
    }
    m_addLayerButton->OnClick = [this](QObject*) { AddLayerClick(); };
    m_deleteLayerButton->OnClick = [this](QObject*) { DeleteLayerClick(); };

    // The height has to be set before BuildColumns, which sizes the columns from it.
    if (const TElementView* view = window->CardView())
        resize(width(), view->height());
    m_recepient = m_card->Registry().Register(std::make_unique<TMontageDeskRecepient>(this));
    BuildColumns();
    SelectTopLayer();
}

TMontageDeskForm::~TMontageDeskForm() {
    // The columns go first, while the card and its layers can still be reached. After the card has
    // announced its deletion m_recepient is null, and the card isn't touched here.
    FreeColumns();
    if (m_recepient)
        m_card->Registry().Unregister(m_recepient);
}

int TMontageDeskForm::CurrentLayerIndex() const {
    return m_current ? m_current->Index() : -1;
}

// The point is in the desk's coordinates, as the columns' geometry is. The control panel and the
// gap beside the selected column give -1.
int TMontageDeskForm::LayerAtPoint(QPoint point) const {
    for (const TMontageLayerForm* column : m_columns)
        if (column->geometry().contains(point))
            return column->Layer()->Index();
    return -1;
}

TMontageLayerForm* TMontageDeskForm::ColumnOf(const TElementLayer* layer) const {
    const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                 [layer](const TMontageLayerForm* column) { return column->Layer() == layer; });
    return it == m_columns.end() ? nullptr : *it;
}

// A column that isn't in the list gives the number of columns.
int TMontageDeskForm::PositionOf(const TMontageLayerForm* column) const {
    return int(std::find(m_columns.begin(), m_columns.end(), column) - m_columns.begin());
}

std::vector<TElementView*> TMontageDeskForm::ViewsOfLayer(const TElementLayer* layer) const {
    std::vector<TElementView*> views;
    TCardView* cardView = m_window ? m_window->CardView() : nullptr;
    if (!cardView)
        return views;
    for (QObject* child : cardView->children()) {
        auto* view = qobject_cast<TElementView*>(child);
        // Views without a recepient are left out, so SetFrames can notify the result without
        // checking.
        if (view && view->Element() && view->Element()->Layer() == layer && view->Recepient())
            views.push_back(view);
    }
    // In the layer's stacking order, so that raising them keeps it.
    std::sort(views.begin(), views.end(), [layer](const TElementView* a, const TElementView* b) {
        const auto place = [layer](const TElement* element) {
            for (int i = 0; i < layer->ElementCount(); ++i)
                if (layer->GetElement(i) == element)
                    return i;
            return -1;
        };
        return place(a->Element()) < place(b->Element());
    });
    return views;
}

int TMontageDeskForm::CardPPI() const {
    const TCardView* view = m_window ? m_window->CardView() : nullptr;
    // Without a card view a usual screen resolution is returned, so that Moved still divides by
    // something other than zero.
    return view ? view->PPI() : 96;
}

void TMontageDeskForm::BuildColumns() {
    const int count = m_card->LayerCount();
    // Three layers give layer 2 at position 0, layer 1 at position 1 and layer 0 at position 2.
    // Nothing is selected yet; the callers do that next.
    for (int n = count - 1; n >= 0; --n)
        m_columns.push_back(CreateColumn(m_card->GetLayer(n), count - n - 1));
    UpdateWidth();
    ShadeColumns();
}

void TMontageDeskForm::FreeColumns() {
    std::vector<TMontageLayerForm*> columns;
    // The list is emptied before the columns are deleted, because their destructors notify views,
    // and code reached from there must not find a half-deleted column.
    columns.swap(m_columns);
    m_current = nullptr;
    for (TMontageLayerForm* column : columns)
        delete column;
}

// The caller puts the column into m_columns, since the place differs: at the end while building,
// at the front for a new layer.
TMontageLayerForm* TMontageDeskForm::CreateColumn(TElementLayer* layer, int position) {
    auto* column = new TMontageLayerForm(this, layer);
    column->setGeometry(position * MD::kColumnWidth, kColumnTop, MD::kColumnWidth,
                        std::max(0, height() - 2 * kColumnTop));
    // A child created after its parent was shown stays hidden until it is shown itself.
    column->show();
    return column;
}

void TMontageDeskForm::UpdateWidth() {
    const int columns = int(m_columns.size());
    // The extra pixel is the gap that SelectLayer leaves to the right of the selected column. The
    // resize also moves the control panel to the new right edge, through resizeEvent.
    resize(columns ? MD::kColumnWidth * columns + MD::kControlPanelWidth + 1 : MD::kControlPanelWidth, height());
    if (m_window)
        m_window->UpdateCardPanelWidth();
}

// A shade depends on both the position and the number of columns, so this has to run after either
// changes.
void TMontageDeskForm::ShadeColumns() {
    const int count = int(m_columns.size());
    for (int i = 0; i < count; ++i)
        m_columns[size_t(i)]->Shade(ColumnShade(i, count));
}

// Places the columns side by side and leaves one pixel free after the selected one, where the
// current panel shows the layer's colour. With columns 50 wide and the second of three selected,
// they stand at 0, 50 and 101, and the panel is 101 wide. It also shows in the strips above and
// below the columns, up to that edge.
void TMontageDeskForm::SelectLayer(TElementLayer* layer) {
    int left = 0, currentRight = 0;
    for (TMontageLayerForm* column : m_columns) {
        column->move(left, kColumnTop);
        left += column->width();
        if (column->Layer() == layer) {
            currentRight = left + 1;
            ++left;
        }
    }
    // A layer without a column, or null, selects nothing, and the panel shrinks to no width.
    m_current = ColumnOf(layer) ? layer : nullptr;
    m_currentPanel->setGeometry(0, 0, m_current ? currentRight : 0, height());
    SetPanelColor(m_currentPanel, m_current ? ToQColor(m_current->Color()) : ToQColor(kDeskColor));
    // At the bottom of the stack, so that the panel shows only where no column covers it.
    m_currentPanel->lower();
}

void TMontageDeskForm::SelectTopLayer() {
    SelectLayer(m_columns.empty() ? nullptr : m_columns.front()->Layer());
}

void TMontageDeskForm::DropColumn(TMontageLayerForm* column) {
    const int own = PositionOf(column);
    const int count = int(m_columns.size());
    // Past the last column is the last place: the bottom.
    const int place = std::clamp((column->x() + MD::kColumnWidth / 2) / MD::kColumnWidth, 0, count - 1);
    if (place == own) {
        // The views go back into their order.
        m_card->Registry().NotifyAll(std::make_unique<NChildsOrderChanged>());
    } else {
        // Recorded before the move, so that undo brings back the old order.
        RecordCardState(sUndoChangeLayersOrder(), m_card);
        // A column let go to the left goes above the layer shown there; one
        // let go to the right goes below it, so that it stands where it was
        // let go.
        const int above = place < own ? place : place + 1;
        // With columns for layers 3, 2, 1 and 0, letting the first go at place 2 gives above 3 and
        // target 0, just over the bottom layer. At place 3 above is 4, past the end, and the
        // target is -1, the bottom.
        const int target = above < count ? m_columns[size_t(above)]->Layer()->Index() : -1;
        m_card->MoveLayer(column->Layer(), target);
        Check(m_card->LayerCount() == int(m_columns.size()), "as many layers as columns after a reorder");
        // The move has changed the layers' indices, so the list is sorted again to keep the top
        // layer first.
        std::sort(m_columns.begin(), m_columns.end(), [](const TMontageLayerForm* a, const TMontageLayerForm* b) {
            return a->Layer()->Index() > b->Layer()->Index();
        });
    }
    ShadeColumns();
    // Needed even when the order is unchanged: the dragged column still stands where the mouse
    // left it.
    SelectLayer(m_current);
}

void TMontageDeskForm::AddLayerClick() {
    RecordCardState(sUndoAddLayer(), m_card);
    // The column isn't made here: LayerAdded makes it when the card announces the new layer.
    m_card->AddLayer();
}

void TMontageDeskForm::DeleteLayerClick() {
    RecordCardState(sUndoDeleteLayer(), m_card);
    if (m_current)
        m_card->DeleteLayer(m_current);
}

void TMontageDeskForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_controlPanel->setGeometry(width() - MD::kControlPanelWidth, 0, MD::kControlPanelWidth, height());
    // Only the height follows; the width marks the selected column and belongs to SelectLayer.
    m_currentPanel->resize(m_currentPanel->width(), height());
    for (TMontageLayerForm* column : m_columns)
        column->resize(column->width(), std::max(0, height() - 2 * kColumnTop));
}

void TMontageDeskForm::LayerAdded() {
    // The new layer is taken to be the last in the card, so its column goes to the front of the
    // list.
    TElementLayer* layer = m_card->GetLayer(m_card->LayerCount() - 1);
    // Every desk of the card comes to the same colour, so it is set once.
    const TColor color = TakeLayerColor(*m_card, layer);
    if (layer->Color() != color)
        layer->SetColor(color);
    m_columns.insert(m_columns.begin(), CreateColumn(layer, 0));
    UpdateWidth();
    ShadeColumns();
    SelectTopLayer();
}

void TMontageDeskForm::LayerDeleting(TElementLayer* layer) {
    TMontageLayerForm* column = ColumnOf(layer);
    if (!column)
        return;
    // Out of the list before it is deleted, so that notifications sent by the column's destructor
    // don't lead back to it.
    m_columns.erase(std::find(m_columns.begin(), m_columns.end(), column));
    delete column;
    // The selection passes to the top layer, so that m_current doesn't go on pointing at a layer
    // that is being deleted.
    if (m_current == layer)
        m_current = m_columns.empty() ? nullptr : m_columns.front()->Layer();
    SelectLayer(m_current);
    UpdateWidth();
    ShadeColumns();
}

void TMontageDeskForm::ElementAdded(TElement* element) {
    TMontageLayerForm* column = ColumnOf(element->Layer());
    if (!column || !column->Frames())
        return;
    // Frames the view at once if it already exists. The delayed call is bound to the column, so Qt
    // drops it if the column is gone by then.
    column->RefreshFrames();
    // A card view that registered after the desk makes its view next.
    QTimer::singleShot(0, column, &TMontageLayerForm::RefreshFrames);
}

void TMontageDeskForm::CardNotify(Notification& notification) {
    if (dynamic_cast<NAddLayer*>(&notification)) {
        LayerAdded();
    } else if (const auto* deleting = dynamic_cast<NDeletingLayer*>(&notification)) {
        LayerDeleting(deleting->Layer());
    } else if (dynamic_cast<NDeletingElement*>(&notification)) {
        FreeColumns();
        // The desk itself lives until the event loop runs, when the card may be gone. With the
        // recepient cleared, the destructor leaves the card's registry alone.
        m_recepient = nullptr;
        hide();
        deleteLater();
    } else if (dynamic_cast<NBeforeReloadElement*>(&notification)) {
        // The layer pointers are given up for the reload, so the selection is remembered by colour
        // instead.
        if (m_current)
            m_reloadColor = m_current->Color();
        FreeColumns();
    } else if (dynamic_cast<NAfterReloadElement*>(&notification)) {
        BuildColumns();
        SelectTopLayer();
        if (m_reloadColor)
            for (const TMontageLayerForm* column : m_columns)
                if (column->Layer()->Color() == *m_reloadColor) {
                    // The first column of that colour is selected; if none has it, the top layer
                    // stays selected.
                    SelectLayer(column->Layer());
                    break;
                }
        m_reloadColor.reset();
    } else if (dynamic_cast<NChildsOrderChanged*>(&notification)) {
        for (TMontageLayerForm* column : m_columns)
            column->RefreshFrames();
    } else if (const auto* added = dynamic_cast<NAddChild*>(&notification)) {
        ElementAdded(added->Child());
    } else if (const auto* recolored = dynamic_cast<NLayerColorChanged*>(&notification)) {
        if (TMontageLayerForm* column = ColumnOf(recolored->Layer())) {
            column->ShowColor();
            column->RefreshFrames();
            // Selecting the current layer again repaints the panel behind it in the new colour.
            if (m_current == column->Layer())
                SelectLayer(m_current);
        }
    }
}

// ---- The way in ------------------------------------------------------------------

QWidget* CreateMontageDesk(TCardWindow* window, TCard* card) {
    return new TMontageDeskForm(window, card);
}

void ReleaseMontageDesk(QWidget* panel) {
    // Null or a widget of another class is ignored. Deletion waits for the event loop, so a desk
    // can be released while one of its own handlers is still running.
    if (auto* desk = qobject_cast<TMontageDeskForm*>(panel)) {
        desk->hide();
        desk->deleteLater();
    }
}

int MontageDeskCurrentLayer(QWidget* panel) {
    const auto* desk = qobject_cast<TMontageDeskForm*>(panel);
    // Without a desk the answer is -1, the same as for a desk with no layer selected.
    return desk ? desk->CurrentLayerIndex() : -1;
}

int MontageDeskLayerAtPoint(QWidget* panel, QPoint point) {
    const auto* desk = qobject_cast<TMontageDeskForm*>(panel);
    return desk ? desk->LayerAtPoint(point) : -1;
}

QWidget* MontageDeskOf(const TCardWindow* window) {
    return window ? window->MontageDesk() : nullptr;
}

void ConnectMontageDesk() {
    // The card window reaches the desk only through these functions, so they have to be set before
    // a window creates one. The second argument isn't used: the desk takes the window's card panel
    // as its parent.
    CardWindowParts().createMontageDesk = [](TCardWindow* window, QWidget*) {
        return CreateMontageDesk(window, window->Card());
    };
    CardWindowParts().montageDeskLayer = [](QWidget* desk) { return MontageDeskCurrentLayer(desk); };
}
