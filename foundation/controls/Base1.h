#pragma once
// TMessageWindowBase1: the skinned frame of the message window, the help
// window and the storage panels. A borderless window framed by pictures: a
// header with two lamps, side borders, a bottom frame with a close button,
// and a tiled work area. The window takes its shape from the cut-outs of the
// header and the bottom frame, and follows every resize. It is moved by its
// frame and sized by the grip in the bottom-right corner of its bottom frame.
//
// Components (objectName):
//   holder                   the tiled work area holding everything
//   top_border_image         header, 38 high, cropped; holds the lamps
//   left_light, right_light  the two lamps, 78 x 38, at the header's ends
//   left_top_corner_image, right_top_corner_image   where the sides meet the header
//   left_border_image, right_border_image           side frames, tiled
//   bottom_border_image      bottom frame, 50 high, cropped
//   SBCImage1                the recess behind the close button
//   close_button             "Close message"
//   form_for_resize          invisible; its shape is the resize grip

#include "ControlTypes.h"
#include "Z__BaseForm.h"

#include <QRegion>

class TVelCImage;
class TVelImgBtn;
class TVelTripleCImage;

class TMessageWindowBase1 : public TZBaseForm {
    Q_OBJECT
public:
    explicit TMessageWindowBase1(QWidget* owner = nullptr);
    ~TMessageWindowBase1() override;

    // Wires the frame: the close button closes the window, the frame parts
    // move it, the bottom frame moves or (by its grip) sizes it.
    virtual void AttachHandlers();
    // Hides the window and frees it once the event that closed it is handled.
    virtual void CloseWindow();

    // The window's client size as the form gives it, and its smallest size.
    static constexpr int kDesignWidth = 433;
    static constexpr int kDesignHeight = 265;
    static constexpr int kHeaderHeight = 38;
    static constexpr int kBottomHeight = 50;

    // The grip region: a copy of form_for_resize's shape, taken when the
    // window was made (empty when that picture has none).
    const QRegion& GripRegion() const { return m_gripRegion; }
    // Whether a point of bottom_border_image (its own coordinates) lies in
    // the grip: the point is placed at the same distance from the bottom-right
    // corner of form_for_resize.
    bool InGrip(int x, int y) const;

    TVelCImage* Holder() const { return m_holder; }
    TVelTripleCImage* TopBorder() const { return m_topBorder; }
    TVelTripleCImage* BottomBorder() const { return m_bottomBorder; }
    TVelImgBtn* LeftLight() const { return m_leftLight; }
    TVelImgBtn* RightLight() const { return m_rightLight; }
    TVelImgBtn* CloseButton() const { return m_closeButton; }

protected:
    // The window region: the rectangle minus the cut-outs of the header and
    // of the bottom frame.
    void AdjustLayout() override;
    // Closing the window from outside (the window manager's close button,
    // Alt+F4) does what the frame's close button does; a window whose close
    // button does nothing stays open.
    void closeEvent(QCloseEvent* event) override;

    // The handlers of the frame parts by which the window is moved.
    void MoveMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void MoveMouseMove(QObject* sender, TShiftState shift, int x, int y);

private:
    // The bottom frame's handlers: moving or sizing, and the cursor that
    // tells which one a press would start.
    void BottomMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ResizeMouseMove(QObject* sender, TShiftState shift, int x, int y);
    void TrackCursor(QObject* sender, TShiftState shift, int x, int y);
    void BottomMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);

    TVelCImage* m_holder;
    TVelTripleCImage* m_topBorder;
    TVelImgBtn* m_leftLight;
    TVelImgBtn* m_rightLight;
    TVelCImage* m_leftTopCorner;
    TVelCImage* m_rightTopCorner;
    TVelCImage* m_leftBorder;
    TVelCImage* m_rightBorder;
    TVelTripleCImage* m_bottomBorder;
    TVelCImage* m_closePlate;
    TVelImgBtn* m_closeButton;
    TVelCImage* m_formForResize;

    QRegion m_gripRegion;
    int m_startX = 0;
    int m_startY = 0;
};

// Makes a component's mouse handlers those of another (the component is then
// moved, or dragged by, the way the other one is).
void TakeMouseHandlers(QWidget* target, const QWidget* source);
