/*
 * Lets the user choose a colour on a two-dimensional palette, on a bar for the third channel, or
 * with an eyedropper that reads the screen. The state is a point (m_x, m_y, m_z) read through
 * m_mode, plus m_current, the colour handed to the opener. Mouse input on a field or its mark goes
 * through TColorField's callbacks to PalettePoint or BarPoint, which preview the point; the
 * release turns it into m_current and calls the opener. A derived film must call BuildColorArea
 * before any colour is shown, as the drawing methods use its controls unchecked.
 */
#include "ColorChoiceFilm.h"

#include "foundation/controls/SkinPalette.h"
#include "workbench/mainpanel/ScreenCursors.h"

#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/lib_Sounds.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Numbers.h"
#include "platform/ScreenPixel.h"
#include "resources/strings/StepStrings.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QRect kPaletteBounds{16, 18, 120, 75};
constexpr QRect kBarBounds{148, 18, 8, 74};
constexpr QSize kMarkerSize{9, 9};
constexpr QSize kSliderSize{30, 10};
constexpr QRect kSampleBounds{176, 18, 96, 75};
const QColor kFrameColor = SkinPalette::kNavy.QtColor();

int Channel(double value) {
    // Clamping after rounding keeps a percentage slightly outside 0 to 100 from giving a channel
    // outside a byte.
    return std::clamp(Round(value), 0, 255);
}

TColor FromHsv(double hue, double saturation, double value) {
    double r = 0, g = 0, b = 0;
    HsvToRgb(hue, saturation, value, r, g, b);
    return RGBColor(Channel(r * 255), Channel(g * 255), Channel(b * 255));
}

// A ring of white inside black, the rest transparent.
QImage MarkerPicture() {
    QImage image(kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // The half-pixel offset puts the one-pixel pen on whole pixels: 0.5 to 8.5 covers pixels 0 to
    // 8, leaving pixel 4 as the centre that the marker is placed by.
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QRectF(1.5, 1.5, 6, 6));
    return image;
}

// Two navy arrows pointing at the bar from either side.
QImage SliderPicture() {
    QImage image(kSliderSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrameColor);
    const double mid = kSliderSize.height() / 2.0;
    // The tips stand at x 10 and 20. With the slider at x 137 that is 147 and 157, just the bar's
    // 8 pixels and its frame of one pixel on each side.
    p.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(10, mid), QPointF(2, kSliderSize.height() - 1)}));
    const double right = kSliderSize.width();
    p.drawPolygon(
        QPolygonF({QPointF(right - 2, 1), QPointF(right - 10, mid), QPointF(right - 2, kSliderSize.height() - 1)}));
    return image;
}

// A one-pixel navy frame around a control of the colour area.
void FrameAround(QWidget* parent, const char* name, const QRect& inner) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(inner.adjusted(-1, -1, 1, 1));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kFrameColor);
    frame->setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------------------
// Colours of a point

TColor ColorAt(int mode, double x, double y, double z) {
    // Y and Z count downwards, hence the 100 - y and 100 - z. In cmRed the point (20, 100, 0)
    // gives red 255, green 51 and blue 0. Any mode not listed is treated as cmValue.
    switch (mode) {
    case cmRed: return RGBColor(Channel((100 - z) * 2.55), Channel(x * 2.55), Channel((100 - y) * 2.55));
    case cmGreen: return RGBColor(Channel(x * 2.55), Channel((100 - z) * 2.55), Channel((100 - y) * 2.55));
    case cmBlue: return RGBColor(Channel(x * 2.55), Channel((100 - y) * 2.55), Channel((100 - z) * 2.55));
    case cmHue: return FromHsv((100 - z) * 3.6, x / 100, (100 - y) / 100);
    case cmSaturation: return FromHsv(x * 3.6, (100 - z) / 100, (100 - y) / 100);
    default: return FromHsv(x * 3.6, (100 - y) / 100, (100 - z) / 100);
    }
}

// The inverse of ColorAt apart from rounding, so the two switches must be changed together. Pure
// red in cmRed gives (0, 100, 0), which ColorAt turns back into 255, 0, 0.
TColorPoint ColorPointOf(int mode, TColor color) {
    const double r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    double h = 0, s = 0, v = 0;
    RgbToHsv(r / 255, g / 255, b / 255, h, s, v);
    const double red = r * 100 / 255, green = g * 100 / 255, blue = b * 100 / 255;
    const double hue = h * 100 / 360, saturation = s * 100, value = v * 100;
    switch (mode) {
    case cmRed: return {green, 100 - blue, 100 - red};
    case cmGreen: return {red, 100 - blue, 100 - green};
    case cmBlue: return {red, 100 - green, 100 - blue};
    case cmHue: return {saturation, 100 - value, 100 - hue};
    case cmSaturation: return {hue, 100 - value, 100 - saturation};
    default: return {hue, 100 - saturation, 100 - value};
    }
}

// ---------------------------------------------------------------------------
// TColorField

TColorField::TColorField(QWidget* parent, const char* name, QSize size)
    : QWidget(parent), m_image(size, QImage::Format_RGB32) {
    setObjectName(QLatin1String(name));
    m_image.fill(Qt::white);
    resize(size);
}

void TColorField::Press(QPoint at) {
    m_pressed = true;
    if (OnPress)
        OnPress(at.x(), at.y());
}

void TColorField::Drag(QPoint at) {
    // A drag counts only after a press this field accepted. A mark that did not forward its press
    // can therefore forward later moves without effect.
    if (m_pressed && OnDrag)
        OnDrag(at.x(), at.y());
}

void TColorField::Release() {
    if (!m_pressed)
        return;
    // Cleared before the callback, so a second release arriving from within it is ignored.
    m_pressed = false;
    if (OnRelease)
        OnRelease();
}

void TColorField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), m_image);
}

void TColorField::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Press(event->position().toPoint());
}

void TColorField::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        Drag(event->position().toPoint());
}

void TColorField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Release();
}

// ---------------------------------------------------------------------------
// TColorMark

TColorMark::TColorMark(QWidget* parent, const char* name, QImage image, TColorField* field, bool onlyWithinHeight)
    : QWidget(parent), m_image(std::move(image)), m_field(field), m_onlyWithinHeight(onlyWithinHeight) {
    setObjectName(QLatin1String(name));
    resize(m_image.size());
    setAttribute(Qt::WA_TranslucentBackground);
}

void TColorMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

QPoint TColorMark::InField(const QPointF& position) const {
    // Mark and field must share a parent, as both pos() values are in its coordinates. A marker at
    // (30, 40) hit at (4, 4), over a palette at (16, 18), gives (18, 26). Because pos() is read at
    // each event, the result stays right while the mark moves under the mouse.
    return position.toPoint() + pos() - (m_field ? m_field->pos() : QPoint());
}

bool TColorMark::Forwarded(QPoint inField) const {
    return m_field && (!m_onlyWithinHeight || (inField.y() >= 0 && inField.y() < m_field->height()));
}

void TColorMark::mousePressEvent(QMouseEvent* event) {
    const QPoint at = InField(event->position());
    if (event->button() == Qt::LeftButton && Forwarded(at))
        m_field->Press(at);
}

void TColorMark::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = InField(event->position());
    if ((event->buttons() & Qt::LeftButton) && Forwarded(at))
        m_field->Drag(at);
}

void TColorMark::mouseReleaseEvent(QMouseEvent* event) {
    // The release is passed on without the height check, so a drag that began on the bar still
    // ends, and reports its colour, when the mouse is let go above or below it.
    if (event->button() == Qt::LeftButton && m_field)
        m_field->Release();
}

// ---------------------------------------------------------------------------
// TColorChoiceFilm

TColorChoiceFilm::TColorChoiceFilm(QWidget* owner) : TFilm(owner) {}

TColorChoiceFilm::~TColorChoiceFilm() {
    // Frees the mouse if the film is destroyed while picking; after CloseFilm has done so this
    // does nothing.
    StopCapture();
}

void TColorChoiceFilm::SetCallbacks(TSetColorCallback setColor, TGetColorCallback getColor) {
    m_setColor = std::move(setColor);
    m_getColor = std::move(getColor);
}

void TColorChoiceFilm::BuildColorArea() {
    QWidget* base = FilmBase();
    // Qt stacks later siblings above earlier ones: the frames must come first, to show only as a
    // border, and the marks after the fields they lie on.
    FrameAround(base, "Image1", kPaletteBounds);
    FrameAround(base, "Image2", kBarBounds);
    FrameAround(base, "Image3", kSampleBounds);
    m_palette = new TColorField(base, "palette", kPaletteBounds.size());
    m_palette->move(kPaletteBounds.topLeft());
    m_bar = new TColorField(base, "color_bar", kBarBounds.size());
    m_bar->move(kBarBounds.topLeft());
    m_sample = new QWidget(base);
    m_sample->setObjectName(QStringLiteral("sample_color"));
    m_sample->setGeometry(kSampleBounds);
    m_sample->setAutoFillBackground(true);
    m_marker = new TColorMark(base, "marker", MarkerPicture(), m_palette, false);
    m_slider = new TColorMark(base, "slider", SliderPicture(), m_bar, true);
    // The x set here, 148 + 4 - 15 = 137, is final: later moves of the slider pass its own x()
    // back and change only y.
    m_slider->move(kBarBounds.left() + kBarBounds.width() / 2 - kSliderSize.width() / 2, kBarBounds.top());

    m_palette->OnPress = [this](int x, int y) { PalettePoint(x, y); };
    m_palette->OnDrag = [this](int x, int y) {
        // Qt keeps sending moves to the pressed widget after the pointer has left it, so a drag
        // can report points outside the palette; they are held at its edge.
        PalettePoint(std::clamp(x, 0, m_palette->width() - 1), std::clamp(y, 0, m_palette->height() - 1));
    };
    m_palette->OnRelease = [this] { ReleaseOnField(); };
    m_bar->OnPress = [this](int, int y) { BarPoint(y); };
    m_bar->OnDrag = [this](int, int y) { BarPoint(std::clamp(y, 0, m_bar->height() - 1)); };
    m_bar->OnRelease = [this] { ReleaseOnField(); };
    // The eyedropper grabs the mouse for the film base, and eventFilter receives those events
    // through this filter.
    FilmBase()->installEventFilter(this);
}

void TColorChoiceFilm::BuildPickerButton(QRect bounds) {
    m_pickerButton = SkinSizableButton(FilmBase(), "picker_button", QStringLiteral("SMALLBRBUTTON"), bounds, {});
    m_pickerButton->SetCaption(sEyedropper());
    m_pickerButton->SetGroupIndex(2);
    m_pickerButton->SetAllowAllUp(true);
    m_pickerButton->OnClick = [this](QObject*) { PickerClick(); };
}

void TColorChoiceFilm::UpdateFilm() {
    // Without a getter the film starts from black.
    m_current = m_getColor ? m_getColor() : clBlack;
    ShowColor(m_current);
}

void TColorChoiceFilm::CloseFilm() {
    StopCapture();
}

void TColorChoiceFilm::ShowColor(TColor color) {
    // The point is valid only for the mode it was worked out in. After SetMode a colour has to be
    // shown again, or the old coordinates would be read as other channels. All the redrawing below
    // reads the new point, so it must be set first.
    const TColorPoint point = ColorPointOf(m_mode, ColorToRGB(color));
    m_x = point.x;
    m_y = point.y;
    m_z = point.z;
    RedrawPalette();
    RedrawBar();
    ShowSample();
    RefreshFields();
    PlaceMarks();
}

void TColorChoiceFilm::RedrawPalette() {
    QImage& image = m_palette->Image();
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        // Writing whole QRgb values relies on the RGB32 format the field gives its image.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = y * 100.0 / height;
        for (int x = 0; x < width; ++x) {
            const TColor c = ColorAt(m_mode, x * 100.0 / width, py, m_z);
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    m_palette->update();
}

void TColorChoiceFilm::RedrawBar() {
    QImage& image = m_bar->Image();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        // X and Y stay at the current point and only Z runs, so each line of the bar has a single
        // colour.
        const TColor c = ColorAt(m_mode, m_x, m_y, y * 100.0 / height);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + image.width(), qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    m_bar->update();
}

void TColorChoiceFilm::ShowSample() {
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, ToQColor(SampleColor()));
    m_sample->setPalette(palette);
    m_sample->update();
}

void TColorChoiceFilm::PlaceMarks() {
    m_marker->move(m_palette->x() + Round(m_palette->width() * m_x / 100) - kMarkerSize.width() / 2,
                   m_palette->y() + Round(m_palette->height() * m_y / 100) - kMarkerSize.height() / 2);
    m_slider->move(m_slider->x(), m_bar->y() + Round(m_bar->height() * m_z / 100) - kSliderSize.height() / 2);
}

void TColorChoiceFilm::PalettePoint(int x, int y) {
    // Dividing by width - 1 lets the last pixel reach the full range: on the 120-pixel palette, x
    // 119 gives 100 percent. The max keeps a one-pixel field from dividing by zero.
    m_x = x * 100.0 / std::max(1, m_palette->width() - 1);
    m_y = y * 100.0 / std::max(1, m_palette->height() - 1);
    ShowSample();
    // The bar's colours depend on X and Y and must be redrawn; the palette's depend only on Z and
    // stay as they are.
    RedrawBar();
    RefreshFields();
    m_marker->move(m_palette->x() + x - kMarkerSize.width() / 2, m_palette->y() + y - kMarkerSize.height() / 2);
}

void TColorChoiceFilm::BarPoint(int y) {
    m_z = y * 100.0 / std::max(1, m_bar->height() - 1);
    ShowSample();
    // The other way round from PalettePoint: a new Z changes the whole palette but none of the
    // bar's colours.
    RedrawPalette();
    RefreshFields();
    m_slider->move(m_slider->x(), m_bar->y() + y - kSliderSize.height() / 2);
    m_bar->update();
}

void TColorChoiceFilm::ReleaseOnField() {
    // During the drag only the point and the sample moved; m_current and the opener catch up here,
    // once per drag.
    m_current = SampleColor();
    TellOpener();
}

void TColorChoiceFilm::ApplyColor(TColor color) {
    SetCurrentAndShow(color);
    TellOpener();
}

void TColorChoiceFilm::SetCurrentAndShow(TColor color) {
    m_current = color;
    ShowColor(color);
}

void TColorChoiceFilm::TellOpener() {
    if (m_setColor)
        m_setColor(m_current);
}

// ---------------------------------------------------------------------------
// Eyedropper

void TColorChoiceFilm::PickerClick() {
    PlayWave(PickerSound());
    if (m_picking) {
        // A further click while picking only keeps the button down; the mouse is not grabbed a
        // second time.
        m_pickerButton->SetDown(true);
        return;
    }
    m_pickerButton->SetDown(true);
    // From here the film base gets the mouse events wherever the pointer is, until StopCapture
    // releases them.
    FilmBase()->grabMouse(ScreenCursor(crPicker));
    m_picking = true;
}

bool TColorChoiceFilm::OverColorArea(QPoint global) const {
    for (const QWidget* part : {static_cast<const QWidget*>(m_palette), static_cast<const QWidget*>(m_bar),
                                static_cast<const QWidget*>(m_marker), static_cast<const QWidget*>(m_slider)})
        if (part->rect().contains(part->mapFromGlobal(global)))
            return true;
    return false;
}

bool TColorChoiceFilm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FilmBase() || !m_picking)
        return TFilm::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // Over the colour area the preview stands still: ShowColor repaints these very controls,
        // so reading a pixel there would feed the film its own output.
        if (!OverColorArea(global)) {
            // This is a preview only; the opener hears of the colour in EndPicking.
            m_current = ReadScreenPixel(global);
            ShowColor(m_current);
        }
        return true;
    }
    const bool ends = PickingEndsOnPress() ? type == QEvent::MouseButtonPress : type == QEvent::MouseButtonRelease;
    if (ends) {
        EndPicking(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // The remaining button events are swallowed, so a press does nothing else while the film waits
    // for a release to end picking.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)
        return true;
    return TFilm::eventFilter(watched, event);
}

void TColorChoiceFilm::EndPicking(QPoint global) {
    PlayWave(QStringLiteral("WAVE_01_3__PICKER_UP"));
    // Ends the grab first, then reads the pixel at the final position, also when that lies over
    // the colour area, where moves are ignored.
    StopCapture();
    m_current = ReadScreenPixel(global);
    ShowColor(m_current);
    TellOpener();
}

void TColorChoiceFilm::StopCapture() {
    if (!m_picking)
        return;
    // The flag drops first, and the check above makes repeated calls harmless, as from CloseFilm
    // and then the destructor.
    m_picking = false;
    if (m_pickerButton)
        m_pickerButton->SetDown(false);
    // Another widget may have taken the grab meanwhile; only the film base's own is released.
    if (FilmBase() && QWidget::mouseGrabber() == FilmBase())
        FilmBase()->releaseMouse();
}
