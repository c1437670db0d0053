/*
 * Paints the views of a help page's elements and keeps their pictures in step with what lies
 * behind them. A picture view first takes its pixels from the page's budget, then loads its
 * sources, and either calculates its composed picture or reads it from the cache. Painting uses
 * only the QImage copies made from those results, so each change of a composed picture must be
 * followed by a new copy. A nested picture is calculated over its parent's composed picture, so a
 * recalculated image view refreshes the views on it.
 */
#include "HelpElementViews.h"

#include "HelpPictureFiles.h"
#include "HelpPictures.h"
#include "HelpTextOverPicture.h"

#include "platform/Color.h"

#include <QMouseEvent>
#include <QPainter>

#include <cassert>
#include <cmath>

namespace {

// Sides as the frame numbers them.
constexpr int kTop = 1;
constexpr int kRight = 2;
constexpr int kBottom = 3;
constexpr int kLeft = 4;

// Multiplies before dividing, as the integer fraction alone would be 0; a channel of 255 at 3/4
// gives 191.
QColor Scaled(TColor c, int numerator, int denominator) {
    return QColor(GetRValue(c) * numerator / denominator, GetGValue(c) * numerator / denominator,
                  GetBValue(c) * numerator / denominator);
}

// The colour of line i of a side n pixels wide, or none where the style draws
// no line there.
std::optional<QColor> BorderLineColor(const TLBorder& border, int side, int i, int n) {
    const QColor c = ToQColor(border.Color);
    const QColor black(0, 0, 0);
    const QColor q = Scaled(border.Color, 3, 4);
    const QColor d = Scaled(border.Color, 1, 2);
    const bool outer = i < (n + 1) / 2;
    const bool topLeft = side == kTop || side == kLeft;
    switch (border.Style) {
    case 1:
        return c;
    case 2: {
        const int t = n / 3;
        const int o = (n - t) / 2;
        if (i < n - t - o || i >= n - o)
            return c;
        return std::nullopt;
    }
    // From here on the top and left sides are coloured differently from the right and bottom ones,
    // which gives the border its relief. Styles 3 and 4 use the same two colours on all sides, in
    // swapped order.
    case 3:
        return topLeft ? (outer ? black : c) : (outer ? c : black);
    case 4:
        return topLeft ? (outer ? q : d) : (outer ? d : q);
    case 5:
        return topLeft ? (outer ? black : d) : (outer ? c : q);
    case 6:
        return topLeft ? (outer ? q : c) : (outer ? d : black);
    default:
        return std::nullopt;
    }
}

int Rounded(double value) {
    return int(std::nearbyint(value)); // halves to the even neighbour
}

void DrawSide(const TLFrame& frame, QPainter& painter, int side, int w, int h) {
    const TLBorder& border = frame.Border(side);
    const int n = frame.BorderWidth(side);
    if (border.Style == 0 || n <= 0)
        return;
    // The sides whose widths mitre the start and the end of each line.
    const int startSide = (side == kTop || side == kBottom) ? kLeft : kTop;
    const int endSide = (side == kTop || side == kBottom) ? kRight : kBottom;
    // The shift per line is the neighbour's width over this side's width, so the mitre runs corner
    // to corner even when they differ. With n = 4 and a neighbour of 2, the lines start at 0, 0.5,
    // 1 and 1.5, rounded to 0, 0, 1 and 2. A neighbour without width leaves the end square.
    const double startStep = frame.BorderWidth(startSide) > 0 ? double(frame.BorderWidth(startSide)) / n : 0.0;
    const double endStep = frame.BorderWidth(endSide) > 0 ? double(frame.BorderWidth(endSide)) / n : 0.0;
    double a = 0;
    double b = 0;
    for (int i = 0; i < n; ++i, a += startStep, b += endStep) {
        const auto color = BorderLineColor(border, side, i, n);
        // Skipped lines still advance a and b in the loop header, so the lines after a gap stay on
        // the mitre.
        if (!color)
            continue;
        const int ra = Rounded(a);
        const int rb = Rounded(b);
        // Each line runs from its start up to, not including, its end point.
        QRect line;
        switch (side) {
        case kTop:
            // A QRect made from two points includes both. Top and left lines stop one pixel sooner
            // than bottom and right ones, leaving the last column to the right side and the last
            // row to the bottom.
            line = QRect(QPoint(ra, i), QPoint(w - 2 - rb, i));
            break;
        case kBottom:
            line = QRect(QPoint(ra, h - 1 - i), QPoint(w - 1 - rb, h - 1 - i));
            break;
        case kRight:
            line = QRect(QPoint(w - 1 - i, ra), QPoint(w - 1 - i, h - 1 - rb));
            break;
        default:
            line = QRect(QPoint(i, ra), QPoint(i, h - 2 - rb));
            break;
        }
        if (line.isValid())
            painter.fillRect(line, *color);
    }
}

} // namespace

namespace {

// The search starts at the parent, so a widget never finds itself. TLViewBackdrop is no QObject,
// hence dynamic_cast rather than qobject_cast.
TLViewBackdrop* PageBackdrop(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* backdrop = dynamic_cast<TLViewBackdrop*>(w))
            return backdrop;
    return nullptr;
}

} // namespace

THelpPixelBudget* PagePixelBudget(const QWidget* widget) {
    TLViewBackdrop* backdrop = PageBackdrop(widget);
    return backdrop ? &backdrop->PixelBudget() : nullptr;
}

THelpTextBudget* PageTextBudget(const QWidget* widget) {
    TLViewBackdrop* backdrop = PageBackdrop(widget);
    return backdrop ? &backdrop->TextBudget() : nullptr;
}

void DrawElementBorders(const TLFrame& frame, QPainter& painter, int width, int height) {
    for (int side : {kRight, kLeft, kTop, kBottom})
        DrawSide(frame, painter, side, width, height);
}

// ---- The base view ------------------------------------------------------------------

TLElementView::TLElementView(QWidget* parent) : QWidget(parent) {
    // Qt then does not erase the view before painting, so paintEvent has to cover every pixel; it
    // does so with a buffer of the view's full size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLElementView::PaintContent(QPainter&) {}

bool TLElementView::IsUndecorated() {
    return false;
}

void TLElementView::Refresh() {}

void TLElementView::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

// The two rectangles may differ: frame is stored in the element, place only moves the widget.
void TLElementView::TakePlace(const QRect& frame, const QRect& place) {
    TLFrame& element = Element().ChangeFrame();
    element.Left = frame.x();
    element.Top = frame.y();
    element.Width = frame.width();
    element.Height = frame.height();
    setGeometry(place);
}

int TLElementView::Margin(int side) {
    return Element().Frame().Margin(side);
}
int TLElementView::BorderWidth(int side) {
    return Element().Frame().BorderWidth(side);
}
int TLElementView::LeftInset() {
    return Element().Frame().LeftInset();
}
int TLElementView::TopInset() {
    return Element().Frame().TopInset();
}
int TLElementView::HorizontalInsets() {
    return Element().Frame().HorizontalInsets();
}
int TLElementView::VerticalInsets() {
    return Element().Frame().VerticalInsets();
}

void TLElementView::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    {
        QPainter painter(&buffer);
        // The parent must be drawn without its children, since this view is one of them and would
        // be painted again from within its own painting. A parent that is itself an element view
        // draws what lies behind it in the same way, so the layers build up from the page.
        if (!IsUndecorated() && parentWidget()) {
            // What lies behind the view: the parent's own painting, without
            // its children.
            parentWidget()->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        }
        PaintContent(painter);
        DrawElementBorders(Element().Frame(), painter, width(), height());
    }
    QPainter screen(this);
    screen.drawImage(0, 0, buffer);
}

void TLElementView::mousePressEvent(QMouseEvent* event) {
    if (OnClick && event->button() == Qt::LeftButton)
        OnClick();
    // The QWidget handler ignores the press, so Qt passes it on to the parent; a press on a nested
    // view can also fire the click of the view below it.
    QWidget::mousePressEvent(event);
}

// ---- Picture views ------------------------------------------------------------------

TLImageView::TLImageView(QWidget* parent, TLImage& image)
    : TLElementView(parent), m_image(image), m_source(100, 100, 32), m_form(1, 1, 8), m_composed(1, 1, 24) {}

const TFastDIB& TLImageView::Background() const {
    // Only the direct parent counts as a picture to lie on; past it, the walk looks just for the
    // page's backdrop.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* picture = qobject_cast<TLImageView*>(w); picture && w == parentWidget())
            return picture->Composed();
        if (auto* backdrop = dynamic_cast<TLViewBackdrop*>(w))
            return backdrop->WallpaperTile();
    }
    // Static, because the method returns a reference that must outlive the call.
    static const TFastDIB kWhite = [] {
        TFastDIB white(1, 1, 24);
        white.FillColor(0xFFFFFF);
        return white;
    }();
    return kWhite;
}

bool TLImageView::TakeComposedPixels(THelpPixelBudget* budget, int pictures) {
    const TSize composed = HelpPictureLayout(m_image.Frame(), m_image.Picture()).Composed;
    // Widened to 64 bits before multiplying, so a large box cannot overflow. The member holds one
    // picture's pixels even when two are taken: a 100 x 50 button with a pressed state takes 10000
    // but keeps 5000, the figure later handed to the cache loaders. Without a budget there is no
    // limit.
    m_composedPixels = int64_t(composed.Width) * composed.Height;
    m_showsPicture = !budget || budget->Take(m_composedPixels * pictures);
    return m_showsPicture;
}

void TLImageView::ComposedChanged() {
    m_composedImage = m_composed.ToQImage();
}

void TLImageView::PaintPicture(QPainter& painter, const QImage& picture) {
    painter.drawImage(LeftInset(), TopInset(), picture);
}

void TLImageView::PaintContent(QPainter& painter) {
    PaintPicture(painter, m_composedImage);
}

bool TLImageView::IsUndecorated() {
    const TLPictureSettings& p = m_image.Picture();
    // A view without a picture is never undecorated, as nothing of its own would cover the buffer
    // and the parent has to show through.
    return m_showsPicture && HorizontalInsets() == 0 && VerticalInsets() == 0 && !p.Shadow && !p.Formed &&
           !p.HasTransparentColor;
}

void TLImageView::Refresh() {
    RecalculatePicture();
    update();
}

int TLImageView::ElementHue() {
    return m_image.Frame().Hue;
}

void TLImageView::SetBounds(int left, int top, int width, int height) {
    TLFrame& frame = m_image.ChangeFrame();
    frame.Left = left;
    frame.Top = top;
    // Compared before setGeometry, which would make both sizes equal. A mere move updates the
    // element's position but keeps the picture.
    const bool resized = width != this->width() || height != this->height();
    setGeometry(left, top, width, height);
    if (resized) {
        frame.Width = width;
        frame.Height = height;
        RecalculatePicture();
        update();
    }
}

void TLImageView::LoadPictures() {
    THelpPixelBudget* budget = PagePixelBudget(this);
    // The budget is asked before a file is loaded, so a refused view costs no loading and keeps
    // its flag off for later recalculations.
    if (!TakeComposedPixels(budget, 1)) {
        update();
        return;
    }
    LoadSourcePicture(m_image, m_source, budget);
    LoadFormPicture(m_image, m_form, budget);
    m_hasGlass = LoadGlassPicture(m_image, m_glass, budget);
    // The view must not be hidden when a calculation is needed: RecalculatePicture returns at once
    // then, and the save below would store m_composed as it stands.
    if (NeedsCalculation(m_image)) {
        RecalculatePicture();
        SaveCalculatedPicture(m_image, m_composed);
    } else {
        LoadCalculatedPicture(m_image, m_composed, m_composedPixels);
        ComposedChanged();
    }
    update();
}

void TLImageView::RecalculatePicture() {
    if (isHidden() || !m_showsPicture)
        return;
    CalculatePicture(m_image, Background(), m_source, m_composed, m_hasGlass ? &m_glass : nullptr, m_form);
    ComposedChanged();
    // Nested views read this view's composed picture as their background, so they are refreshed
    // only after it is finished. A nested image view does the same for its own children.
    for (QObject* child : children())
        if (auto* view = qobject_cast<TLElementView*>(child))
            view->Refresh();
}

// ---- Button views -------------------------------------------------------------------

TLButtonView::TLButtonView(QWidget* parent, TLButton& button)
    : TLImageView(parent, button), m_button(button), m_pressed(1, 1, 24), m_secondSource(1, 1, 32),
      m_secondForm(1, 1, 8) {}

bool TLButtonView::ShowsPressedOnHover() {
    // Views on the button are calculated over its normal picture, so swapping in the pressed one
    // beneath them would not match; a button with child widgets therefore keeps its normal look on
    // hover.
    return findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() && m_button.HasPressedState();
}

void TLButtonView::PaintContent(QPainter& painter) {
    const bool pressed = m_button.Button().AlwaysDown || (m_hovered && ShowsPressedOnHover());
    PaintPicture(painter, pressed ? m_pressedImage : m_composedImage);
}

void TLButtonView::LoadPictures() {
    THelpPixelBudget* budget = PagePixelBudget(this);
    // A button with a pressed state needs room for both pictures, and gets either both or none.
    if (!TakeComposedPixels(budget, m_button.HasPressedState() ? 2 : 1)) {
        update();
        return;
    }
    LoadSourcePicture(m_button, m_source, budget);
    LoadFormPicture(m_button, m_form, budget);
    m_hasGlass = LoadGlassPicture(m_button, m_glass, budget);
    if (m_button.Button().HaveSecond) {
        LoadSecondSourcePicture(m_button, m_secondSource, budget);
        LoadSecondFormPicture(m_button, m_secondForm, budget);
    }
    if (NeedsCalculation(m_button)) {
        RecalculatePicture();
        SaveCalculatedPicture(m_button, m_composed);
        if (m_button.HasPressedState())
            SavePressedPicture(m_button, m_pressed);
    } else {
        LoadCalculatedPicture(m_button, m_composed, m_composedPixels);
        LoadPressedPicture(m_button, m_pressed, m_composedPixels);
        ComposedChanged();
        m_pressedImage = m_pressed.ToQImage();
    }
    update();
}

void TLButtonView::RecalculatePicture() {
    if (isHidden() || !m_showsPicture)
        return;
    // One call makes both pictures, so both QImage copies have to be renewed after it.
    CalculateButtonPictures(m_button, Background(), m_source, m_composed, m_pressed, m_secondSource, m_secondForm,
                            m_hasGlass ? &m_glass : nullptr, m_form);
    ComposedChanged();
    m_pressedImage = m_pressed.ToQImage();
}

void TLButtonView::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    if (!m_button.Button().AlwaysDown) {
        setCursor(Qt::PointingHandCursor);
        if (ShowsPressedOnHover())
            update();
    }
    TLImageView::enterEvent(event);
}

void TLButtonView::leaveEvent(QEvent* event) {
    // Cleared before the update, so that the repaint picks the normal picture.
    m_hovered = false;
    if (!m_button.Button().AlwaysDown && ShowsPressedOnHover())
        update();
    unsetCursor();
    TLImageView::leaveEvent(event);
}

void TLButtonView::mousePressEvent(QMouseEvent* event) {
    // The base runs OnClick first, so that callback must leave the view alive: the button and the
    // link handler are used after it.
    TLImageView::mousePressEvent(event);
    const QString link = m_button.Button().Link;
    if (event->button() == Qt::LeftButton && LinkHandler && !link.isEmpty())
        LinkHandler(link);
}

// ---- Creation -----------------------------------------------------------------------

namespace {

template <class View, class Element>
View* CreatePictureView(QWidget* parent, Element& element) {
    auto* view = new View(parent, element);
    view->setFont(HelpElementFont(element.Picture().Font));
    const TLFrame& frame = element.Frame();
    // Placed with setGeometry, not SetBounds, which would start a calculation on a new size before
    // the sources are loaded.
    view->setGeometry(frame.Left, frame.Top, frame.Width, frame.Height);
    return view;
}

} // namespace

TLImageView* CreateImageView(QWidget* parent, TLImage& image) {
    return CreatePictureView<TLImageView>(parent, image);
}

TLButtonView* CreateButtonView(QWidget* parent, TLButton& button) {
    return CreatePictureView<TLButtonView>(parent, button);
}
