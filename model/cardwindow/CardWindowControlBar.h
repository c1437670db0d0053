#pragma once
// The control bar along the bottom of a card window: on its left half the
// card's name, the scale edit and the zoom buttons, on its right half the
// montage desk button and the undo and redo buttons, each shown only while
// there is something to undo or redo, with the step in its hint. The halves
// stand side by side; in a window narrower than both they wrap into two rows
// of the window's width, each half then with both its ends rounded, and the
// window may shrink no further than the left half's controls.
//
// The pieces are children of the window, named as its components.
//
// GUI thread only.

#include <QSize>
#include <QString>

class QRegion;
class QWidget;
class TCard;
class TCardWindow;
class TCardWindowCommands;
class TElEdit;
class THorisontalAndVerticalMovement;
class TVelCImage;
class TVelElIntegerEdit;
class TVelHorzSizableImgBtn;
class TVelImgBtn;
class TVelTripleCImage;

class TCardWindowControlBar {
public:
    explicit TCardWindowControlBar(TCardWindow* window);

    QWidget* Panel() const { return m_panel; }
    TElEdit* CardNameEdit() const { return m_cardNameEdit; }
    TVelElIntegerEdit* ScaleEdit() const { return m_scaleEdit; }
    TVelImgBtn* UndoButton() const { return m_undoButton; }
    TVelImgBtn* RedoButton() const { return m_redoButton; }
    bool Wrapped() const;

    // The name edit renames the card; the zoom controls and the montage desk
    // button act on the window, undo and redo run its commands.
    void Attach(TCardWindowCommands& commands);
    // A press on the bar's background moves the window.
    void MoveWith(THorisontalAndVerticalMovement& movement);

    // Spans the window's width at its bottom, in one row or two; the height
    // it takes.
    int Place(QSize window);
    // Takes the cut-away ends of the halves out of the window's shape.
    void CutShape(QRegion& shape);

    void ShowCardName(const TCard* card);
    void ShowUndoRedoState(bool canUndo, const QString& undoCaption, bool canRedo, const QString& redoCaption);
    void ShowZoom(double zoom);

private:
    void Wrap(int width);

    TCardWindow* m_window;
    QWidget* m_panel;
    TVelTripleCImage* m_leftHalf;
    TVelTripleCImage* m_rightHalf;
    // The rounded ends the halves take where they meet, once wrapped.
    TVelCImage* m_leftEnd;
    TVelCImage* m_rightEnd;
    TElEdit* m_cardNameEdit;
    TVelCImage* m_scaleImage;
    TVelElIntegerEdit* m_scaleEdit;
    TVelImgBtn* m_minusButton;
    TVelImgBtn* m_plusButton;
    TVelHorzSizableImgBtn* m_montageDeskButton;
    TVelImgBtn* m_undoButton;
    TVelImgBtn* m_redoButton;
};
