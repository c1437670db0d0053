#pragma once
// The middle of the main workbench, between its header and its control
// panel: the frame round the work area (two corners, the top border and the
// side borders) and `holder_for_work_window`, the work area the card windows
// are shown in. The left border moves the window, the right one changes its
// width.
//
// GUI thread only.

class QRegion;
class QWidget;
class TMainPanelSizing;
class TVelCImage;

class TMainPanelMiddle {
public:
    // Builds the frame and the work area on the form; the widgets are the
    // form's children.
    explicit TMainPanelMiddle(QWidget* form);

    // Host of the card windows.
    TVelCImage* HolderForWorkWindow() const { return m_holderForWorkWindow; }

    // The left border moves the window, the right border sizes it.
    void AttachSizing(TMainPanelSizing& sizing);
    // Takes the cut-outs of the cropped corners away from the form's shape.
    void CutOut(QWidget* form, QRegion& shape);

private:
    TVelCImage* m_leftCorner;
    TVelCImage* m_rightCorner;
    TVelCImage* m_borderTop;
    TVelCImage* m_borderLeft;
    TVelCImage* m_borderRight;
    TVelCImage* m_holderForWorkWindow;
};
