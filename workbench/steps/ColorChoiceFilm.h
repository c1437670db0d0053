#pragma once
// What the two colour films share: the palette, the bar beside it, the sample,
// the two marks, the eyedropper and the two callbacks of the film that opened
// them. Neither film knows what it colours: the opener gives a callback that
// reads the colour to show and one that applies a chosen colour.
//
// A point of the palette and bar is three coordinates in percent, X across
// the palette, Y down it and Z down the bar, the top of both being the
// channel's maximum. The mode says which channel each carries (ColorAt).
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "platform/Color.h"

#include <QImage>
#include <QPointer>

#include <functional>

#include "foundation/controls/VelSizableImgBtn.h"

class TVelImgBtn;

using TSetColorCallback = std::function<void(TColor color)>;
using TGetColorCallback = std::function<TColor()>;

// The channel the bar carries (the palette carries the two others).
enum TColorMode { cmRed = 0, cmGreen = 1, cmBlue = 2, cmHue = 3, cmSaturation = 4, cmValue = 5 };

// The colour at a point of the palette and bar in the mode; channels rounded,
// halves to even.
TColor ColorAt(int mode, double x, double y, double z);

// The point a colour lies at in the mode.
struct TColorPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};
TColorPoint ColorPointOf(int mode, TColor color);

// A picture that takes the mouse: the palette and the bar.
class TColorField : public QWidget {
    Q_OBJECT
public:
    explicit TColorField(QWidget* parent, const char* name, QSize size);

    QImage& Image() { return m_image; }
    // Coordinates of the field; moves only while the left button is held.
    std::function<void(int x, int y)> OnPress;
    std::function<void(int x, int y)> OnDrag;
    std::function<void()> OnRelease;

    // The mouse as this field would take it (the marks hand theirs over).
    void Press(QPoint at);
    void Drag(QPoint at);
    void Release();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    bool m_pressed = false;
};

// The marker on the palette and the slider on the bar: a transparent picture
// that hands its mouse over to its field, translated into the field's
// coordinates (the slider only within the bar's height).
class TColorMark : public QWidget {
    Q_OBJECT
public:
    TColorMark(QWidget* parent, const char* name, QImage image, TColorField* field, bool onlyWithinHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint InField(const QPointF& position) const;
    bool Forwarded(QPoint inField) const;

    QImage m_image;
    QPointer<TColorField> m_field;
    bool m_onlyWithinHeight;
};

class TColorChoiceFilm : public TFilm {
    Q_OBJECT
public:
    explicit TColorChoiceFilm(QWidget* owner = nullptr);
    ~TColorChoiceFilm() override;

    // Keeps the callbacks; the colour to show is read at the next UpdateFilm.
    void SetCallbacks(TSetColorCallback setColor, TGetColorCallback getColor);
    const TSetColorCallback& SetColorCallback() const { return m_setColor; }
    const TGetColorCallback& GetColorCallback() const { return m_getColor; }

    // Current colour := the opener's colour; ShowColor.
    void UpdateFilm() override;
    // Picking ends without a colour: mouse and cursor are freed.
    void CloseFilm() override;

    // Shows the colour: places the point, redraws palette, bar and sample,
    // the fields, and the marks.
    void ShowColor(TColor color);

    TColor CurrentColor() const { return m_current; }
    // The colour of the point (what the sample shows).
    TColor SampleColor() const { return ColorAt(m_mode, m_x, m_y, m_z); }
    int Mode() const { return m_mode; }
    TColorPoint Point() const { return {m_x, m_y, m_z}; }
    bool Picking() const { return m_picking; }

    TColorField* PaletteField() const { return m_palette; }
    TColorField* BarField() const { return m_bar; }
    QWidget* Marker() const { return m_marker; }
    QWidget* Slider() const { return m_slider; }
    QWidget* SampleColorPanel() const { return m_sample; }
    TVelHorzSizableImgBtn* PickerButton() const { return m_pickerButton; }

    // The eyedropper's button: starts picking (once).
    void PickerClick();

protected:
    // The controls of the colour area at the left of the film base.
    void BuildColorArea();
    // The eyedropper's button at its bounds.
    void BuildPickerButton(QRect bounds);
    void SetMode(int mode) { m_mode = mode; }
    // Current colour := the colour; ShowColor; the opener gets it.
    void ApplyColor(TColor color);
    // Current colour := the colour; ShowColor.
    void SetCurrentAndShow(TColor color);
    // The opener gets the current colour.
    void TellOpener();

    // The extra-tools film shows the point in its number fields.
    virtual void RefreshFields() {}
    // Picking ends with a press (else with a release) of a mouse button.
    virtual bool PickingEndsOnPress() const = 0;
    virtual QString PickerSound() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RedrawPalette();
    void RedrawBar();
    void ShowSample();
    void PlaceMarks();
    // Mouse on the palette and on the bar.
    void PalettePoint(int x, int y);
    void BarPoint(int y);
    void ReleaseOnField();
    // Over the palette, the bar or one of their marks.
    bool OverColorArea(QPoint global) const;
    void EndPicking(QPoint global);
    void StopCapture();

    TSetColorCallback m_setColor;
    TGetColorCallback m_getColor;
    TColor m_current = clBlack;
    int m_mode = cmValue;
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
    bool m_picking = false;

    TColorField* m_palette = nullptr;
    TColorField* m_bar = nullptr;
    TColorMark* m_marker = nullptr;
    TColorMark* m_slider = nullptr;
    QWidget* m_sample = nullptr;
    QPointer<TVelHorzSizableImgBtn> m_pickerButton;
};
