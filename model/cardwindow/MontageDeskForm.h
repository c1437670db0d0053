#pragma once
// The montage desk's pieces (MontageDesk.h is the way in): the desk panel
// with its columns and buttons, and one column per layer of the card.
//
// The desk panel lies right of the card view inside the card panel and is
// owned by it (so by the card window). Its columns stand side by side, the
// top layer on the left, each 25 pixels wide, shaded from light to dark; the
// current layer's colour shows in a bar behind the columns up to the current
// column; the navy button column at the right adds and deletes layers.
//
// The desk hears the card through a recipient on the card's registry: new and
// deleted layers, reloads, reordering, new elements, and the colour changes
// of other desks of the card (NLayerColorChanged). It frames and raises only
// the element views of its own card window.

#include "model/elements/Element.h"

#include "foundation/Z_Notification.h"
#include "foundation/controls/VelCImage.h"
#include "platform/Color.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class TCard;
class TCardWindow;
class TElementView;
class TVelIconImgBtn;
class TVelImgBtn;
class TMontageDeskForm;
class TMontageDeskRecepient;

// A desk gave a layer another colour (sent on the card's registry).
class NLayerColorChanged : public NObjectNotification {
public:
    explicit NLayerColorChanged(TElementLayer* layer) : NObjectNotification(layer) {}
    TElementLayer* Layer() const { return Object<TElementLayer>(); }
};

// One layer's column: the grip at the top, the layer's colour in its well,
// the frames toggle, and the shaded rest. The left button drags the column to
// reorder the layers, the right button drags the layer's elements.
class TMontageLayerForm : public TVelCImage {
    Q_OBJECT
public:
    TMontageLayerForm(TMontageDeskForm* desk, TElementLayer* layer);
    // Switches its frames off first when they are on.
    ~TMontageLayerForm() override;

    TElementLayer* Layer() const { return m_layer; }
    // Frames the views of the layer's elements in the layer's colour, or
    // takes the frames off again.
    void SetFrames(bool on);
    bool Frames() const { return m_frames; }
    // Frames off and, while the toggle is down, on again: for the views that
    // now show the layer's elements, in its colour now.
    void RefreshFrames();
    // Shows the layer's colour in the well.
    void ShowColor();
    // The column's ground in the colour.
    void Shade(const QColor& color);

    // The pieces, for the tests.
    TVelCImage* TopImage() const { return m_topImage; }
    TVelCImage* ColorPanel() const { return m_colorPanel; }
    TVelCImage* ColorImage() const { return m_colorImage; }
    TVelIconImgBtn* ShowFramesButton() const { return m_showFramesButton; }

private:
    void ButtonDown(QObject* sender, TMouseButton button, int x, int y);
    void Moved(QObject* sender, TShiftState shift, int x, int y);
    void ButtonUp(QObject* sender, TMouseButton button);
    void ChangeColor();
    // A point of one of the column's pieces in the column's coordinates.
    QPoint InColumn(QObject* sender, int x, int y) const;

    TMontageDeskForm* m_desk;
    TElementLayer* m_layer;
    bool m_frames = false;
    QPoint m_down;                                // where a drag took the column, then where it is
    std::vector<QPointer<TElementView>> m_framed; // the views this column framed
    TVelCImage* m_topImage;
    TVelCImage* m_colorPanel;
    TVelCImage* m_colorImage;
    TVelIconImgBtn* m_showFramesButton;
};

class TMontageDeskForm : public QWidget {
    Q_OBJECT
public:
    TMontageDeskForm(TCardWindow* window, TCard* card);
    // Frees the columns and leaves the card's registry.
    ~TMontageDeskForm() override;

    TCard* Card() const { return m_card; }
    TCardWindow* Window() const { return m_window; }
    // The columns left to right (the top layer first).
    const std::vector<TMontageLayerForm*>& Columns() const { return m_columns; }
    TElementLayer* CurrentLayer() const { return m_current; }
    int CurrentLayerIndex() const;
    int LayerAtPoint(QPoint point) const;
    TMontageLayerForm* ColumnOf(const TElementLayer* layer) const;

    // Lays the columns out with the selected one set apart and marks it.
    void SelectLayer(TElementLayer* layer);
    // Puts a dragged column where it was let go, reordering the layers.
    void DropColumn(TMontageLayerForm* column);
    // The views of the layer's elements in this window's card view.
    std::vector<TElementView*> ViewsOfLayer(const TElementLayer* layer) const;
    // Resolution of this window's card view.
    int CardPPI() const;

    void AddLayerClick();
    void DeleteLayerClick();
    // Follows the card (the desk's recipient).
    void CardNotify(Notification& notification);
    void ForgetRecepient() { m_recepient = nullptr; }

    TVelImgBtn* AddLayerButton() const { return m_addLayerButton; }
    TVelImgBtn* DeleteLayerButton() const { return m_deleteLayerButton; }
    QWidget* CurrentPanel() const { return m_currentPanel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildColumns();
    void FreeColumns();
    TMontageLayerForm* CreateColumn(TElementLayer* layer, int position);
    void UpdateWidth();
    void ShadeColumns();
    void SelectTopLayer();
    int PositionOf(const TMontageLayerForm* column) const;
    void LayerAdded();
    void LayerDeleting(TElementLayer* layer);
    void ElementAdded(TElement* element);

    QPointer<TCardWindow> m_window;
    TCard* m_card;
    std::vector<TMontageLayerForm*> m_columns; // children of the desk
    TElementLayer* m_current = nullptr;
    TMontageDeskRecepient* m_recepient = nullptr; // owned by the card's registry
    std::optional<TColor> m_reloadColor;          // the current layer's colour across a reload
    QWidget* m_controlPanel;
    QWidget* m_currentPanel;
    TVelImgBtn* m_addLayerButton;
    TVelImgBtn* m_deleteLayerButton;
};

// The column's ground colour at a position of so many columns: a steel blue
// that darkens to the right, the leftmost lightest.
QColor ColumnShade(int position, int count);
